#include "wizard/ReadyPage.h"

#include <utility>

#include "resources/resource.h"
#include "wizard/PageSwitch.h"
#include "wizard/TitleFont.h"
#include "wizard/WelcomePage.h"

BEGIN_MESSAGE_MAP(CReadyPage, CDialog)
ON_BN_CLICKED(IDC_BACK, &CReadyPage::OnBack)
END_MESSAGE_MAP()

CReadyPage::CReadyPage(CWnd* pParent) : CDialog(IDD_READY, pParent) {}

CReadyPage::~CReadyPage() = default;

BOOL CReadyPage::CreatePage(HWND owner) {
  OwnerWindow = owner;
  // Given itself as parent: an object without a window, so the page comes
  // out unowned (a null parent would make the main window its owner).
  return Create(IDD_READY, this);
}

void CReadyPage::SetAcadFolder(CString folder) { AcadFolder = std::move(folder); }

void CReadyPage::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TITLE, TitleStatic);
}

BOOL CReadyPage::OnInitDialog() {
  CDialog::OnInitDialog();
  MakeTitleFont(*this, TitleFont, TitleStatic);
  ShowWindow(SW_HIDE);
  return TRUE;
}

void CReadyPage::OnOK() { RunInstall(); }

void CReadyPage::OnCancel() {
  EndDialog(IDCANCEL);
  // The welcome page takes the other pages with it, and its end ends the
  // program. Should its window refuse to go, its modal loop is ended all
  // the same: hidden pages would wait for ever.
  auto* welcome = static_cast<CWelcomePage*>(CWnd::FromHandle(OwnerWindow));
  if (welcome && !welcome->DestroyWindow()) welcome->EndDialog(IDCANCEL);
}

void CReadyPage::OnBack() {
  if (CWnd* welcome = CWnd::FromHandle(OwnerWindow)) SwitchPage(*this, *welcome);
}
