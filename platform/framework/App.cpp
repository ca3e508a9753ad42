#include "platform/framework/App.h"

#include <cstring>

#include "platform/framework/MultiByte.h"
#include "platform/framework/Wnd.h"

namespace {
CWinApp* g_app = nullptr;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName) { g_app = this; }

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

BOOL CWinApp::Enable3dControls() { return TRUE; }

void CWinApp::OnHelp() {
  char path[MAX_PATH + 4];
  DWORD n = ::GetModuleFileNameA(m_hInstance, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return;
  // By character: the module's folder may hold a name whose second byte is 0x5C.
  char* dot = qm::FindLastChar(path, '.');
  char* slash = qm::FindLastChar(path, '\\');
  if (dot && (!slash || dot > slash)) *dot = '\0';
  std::strcat(path, ".HLP");
  HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  ::WinHelpA(owner, path, HELP_FINDER, 0);
}

CWinApp* AfxGetApp() { return g_app; }

HINSTANCE AfxFindResourceHandle(LPCTSTR, LPCTSTR) {
  CWinApp* app = AfxGetApp();
  if (app && app->m_hInstance) return app->m_hInstance;
  return ::GetModuleHandleA(nullptr);
}

void AfxEnableControlContainer() {}

int AfxWinMain(HINSTANCE hInstance) {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  app->m_hInstance = hInstance ? hInstance : ::GetModuleHandleA(nullptr);
  // The program runs no message loop of its own: whatever InitInstance
  // gives, the program ends when it returns.
  app->InitInstance();
  return app->ExitInstance();
}
