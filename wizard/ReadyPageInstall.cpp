// "Install It": the installation itself lives in install/; this page hides
// while it runs, shows its warnings and decides which page comes next.
#include "install/Installation.h"
#include "wizard/PageSwitch.h"
#include "wizard/ReadyPage.h"
#include "wizard/WelcomePage.h"

namespace {

// The warning box of the installation, owned by the ready page. Its answer
// goes back as it is: 0 when the box could not be shown.
int WarnFromReadyPage(LPCTSTR text, void* user) {
  // "Waring" is the product's own caption, spelling and all: keep it.
  return ::MessageBoxA(static_cast<HWND>(user), text, "Waring", MB_ICONWARNING);
}

}  // namespace

void CReadyPage::RunInstall() {
  ShowWindow(SW_HIDE);
  const BOOL installed = RunInstallation(AcadFolder, WarnFromReadyPage, m_hWnd);
  InstallOutcome = installed ? kInstalled : kAbandoned;
  CWelcomePage* welcome = static_cast<CWelcomePage*>(CWnd::FromHandle(OwnerWindow));
  if (!installed) {
    // Abandoned after a warning: back to this page, so the user can try
    // again, go back or cancel; if it cannot come back, nothing could be
    // answered, so the wizard ends as Cancel would.
    if (!ShowPage(*this) && welcome) welcome->EndDialog(IDCANCEL);
    return;
  }
  // The files are in place. Without a done page to say so, the wizard
  // ends as Finish would rather than wait with nothing on the screen.
  if (welcome && !ShowPage(welcome->DonePage)) welcome->CDialog::OnOK();
}
