#include "wizard/WelcomePage.h"

#include "platform/framework/App.h"
#include "resources/resource.h"
#include "wizard/PageSwitch.h"
#include "wizard/TitleFont.h"

BEGIN_MESSAGE_MAP(CWelcomePage, CDialog)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWelcomePage::CWelcomePage(CWnd* pParent) : CDialog(IDD_WELCOME, pParent) {
  LPCSTR name = MAKEINTRESOURCEA(IDR_MAINFRAME);
  Icon = ::LoadIconA(AfxFindResourceHandle(name, RT_GROUP_ICON), name);
}

CWelcomePage::~CWelcomePage() = default;

void CWelcomePage::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TITLE, TitleStatic);
}

BOOL CWelcomePage::OnInitDialog() {
  CDialog::OnInitDialog();
  MakeTitleFont(*this, TitleFont, TitleStatic);
  // Every page is needed on the way to an installation; without one the
  // user would be stranded on no page at all. The wizard ends before it
  // shows anything or changes anything: this window goes, taking whichever
  // page was made, and the modal run gives -1.
  if (!ReadyPage.CreatePage(m_hWnd) || !DonePage.CreatePage(m_hWnd)) {
    if (!DestroyWindow()) EndDialog(IDCANCEL);
    return FALSE;
  }
  ReadyPage.ShowWindow(SW_HIDE);
  DonePage.ShowWindow(SW_HIDE);
  return TRUE;
}

// Next: the search runs inside this call, and the pages keep working
// while it does.
void CWelcomePage::OnOK() {
  FileSearch.SetNotify(&CWelcomePage::OnAcadSearchNotify, this);
  if (!SwitchPage(*this, ReadyPage)) return;
  // A walk started from inside another stacks its whole recursion and
  // message dispatch on this one thread. Past the bound, the walks already
  // running go on filling AcadFolder and this Next only shows the page.
  if (RunningWalks >= kMaxRunningWalks) return;
  ++RunningWalks;
  StartAcadSearch();
  --RunningWalks;
}

void CWelcomePage::OnCancel() { EndDialog(IDCANCEL); }

void CWelcomePage::OnPaint() {
  if (!IsIconic()) {
    Default();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  int cxIcon = ::GetSystemMetrics(SM_CXICON);
  int cyIcon = ::GetSystemMetrics(SM_CYICON);
  RECT rect;
  GetClientRect(&rect);
  // Signed division, truncating toward zero: a client area narrower than
  // the icon puts it at a negative place.
  int x = (rect.right - rect.left - cxIcon + 1) / 2;
  int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
  dc.DrawIcon(x, y, Icon);
}

HCURSOR CWelcomePage::OnQueryDragIcon() { return static_cast<HCURSOR>(Icon); }

void CWelcomePage::OnDestroy() {
  CWnd::OnDestroy();
  ReadyPage.DestroyWindow();
  DonePage.DestroyWindow();
}
