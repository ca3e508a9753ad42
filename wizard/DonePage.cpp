/*
 * Keeps the last page as a hidden modeless dialog until an installation succeeds; its OK then ends
 * the wizard through the welcome page, found by the window stored in CreatePage.
 */
#include "wizard/DonePage.h"

#include "resources/resource.h"
#include "wizard/TitleFont.h"
#include "wizard/WelcomePage.h"

BEGIN_MESSAGE_MAP(CDonePage, CDialog)
END_MESSAGE_MAP()

CDonePage::CDonePage(CWnd* pParent) : CDialog(IDD_DONE, pParent) {}

CDonePage::~CDonePage() = default;

BOOL CDonePage::CreatePage(HWND owner) {
  OwnerWindow = owner;
  // Unowned, as the ready page.
  return Create(IDD_DONE, this);
}

void CDonePage::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TITLE, TitleStatic);
}

BOOL CDonePage::OnInitDialog() {
  // Attaches TitleStatic through DoDataExchange, so it must come before MakeTitleFont.
  CDialog::OnInitDialog();
  MakeTitleFont(*this, TitleFont, TitleStatic);
  ShowWindow(SW_HIDE);
  return TRUE;
}

void CDonePage::OnOK() {
  ShowWindow(SW_HIDE);
  // The welcome page's plain end of dialog, not its Next.
  auto* welcome = static_cast<CWelcomePage*>(CWnd::FromHandle(OwnerWindow));
  if (welcome) welcome->CDialog::OnOK();
}
