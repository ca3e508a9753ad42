#include "wizard/SetupApp.h"

#include "wizard/WelcomePage.h"

BEGIN_MESSAGE_MAP(CSetupApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CSetupApp theApp;

CSetupApp::CSetupApp() = default;

CSetupApp::~CSetupApp() = default;

BOOL CSetupApp::InitInstance() {
  AfxEnableControlContainer();
  Enable3dControls();
  CWelcomePage dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  // The page is about to go; nothing may find it as the main window then.
  m_pMainWnd = nullptr;
  switch (dlg.ReadyPage.InstallOutcome) {
    case CReadyPage::kInstalled:
      m_exitCode = kExitInstalled;
      break;
    case CReadyPage::kAbandoned:
      m_exitCode = kExitFailed;
      break;
    case CReadyPage::kNotTried:
      m_exitCode = kExitNotInstalled;
      break;
  }
  return FALSE;
}

int CSetupApp::ExitInstance() { return m_exitCode; }
