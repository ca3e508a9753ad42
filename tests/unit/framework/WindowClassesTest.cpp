// CWnd, CDialog and the GDI wrappers with the program's own templates, on
// the stand-in and on the system: owners, the modal loop and its result,
// hiding versus destroying, the handle map, data exchange, painting, fonts.
#include <gtest/gtest.h>

#include "Desktop.h"
#include "IdleTicks.h"
#include "TestPlatform.h"
#include "platform/framework/App.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/Static.h"
#include "resources/resource.h"

namespace {

class CTestApp : public CWinApp {};

class WindowClasses : public ::testing::Test {
 protected:
  void SetUp() override { ResetPlatform(); }
  void TearDown() override {
    m_app.m_pMainWnd = nullptr;
    for (HWND h : desktop::Dialogs()) DestroyWindow(h);
    desktop::DiscardPending();
    ResetPlatform();
  }
  CTestApp m_app;
};

// A page that binds its title and counts its paintings, the way the
// program's pages are written.
class CTitledPage : public CDialog {
 public:
  explicit CTitledPage(UINT id) : CDialog(id) {}
  CStatic Title;
  CStatic Missing;
  int Paints = 0;
  bool CallDefault = false;
  bool DestroyInInit = false;
  bool EndInInit = false;
  int MissingId = 0;  // a control to bind that the template lacks

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (DestroyInInit) DestroyWindow();
    if (EndInInit) EndDialog(IDOK);
    return TRUE;
  }

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, Title);
    if (MissingId) DDX_Control(pDX, MissingId, Missing);
  }

  void OnPaint() {
    ++Paints;
    if (CallDefault) {
      Default();
      return;
    }
    CPaintDC dc(this);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTitledPage, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

TEST_F(WindowClasses, ModelessOwnerFollowsTheParentGiven) {
  CDialog main(IDD_READY);
  ASSERT_TRUE(main.Create(IDD_READY));
  m_app.m_pMainWnd = &main;

  CDialog byDefault(IDD_DONE);  // no parent: the main window owns it
  ASSERT_TRUE(byDefault.Create(IDD_DONE));
  EXPECT_EQ(main.m_hWnd, desktop::Owner(byDefault.m_hWnd));

  CDialog self(IDD_DONE);  // a parent object without a window: unowned
  ASSERT_TRUE(self.Create(IDD_DONE, &self));
  EXPECT_EQ(nullptr, desktop::Owner(self.m_hWnd));

  CDialog owned(IDD_DONE);
  ASSERT_TRUE(owned.Create(IDD_DONE, &byDefault));
  EXPECT_EQ(byDefault.m_hWnd, desktop::Owner(owned.m_hWnd));
}

TEST_F(WindowClasses, EndDialogOnAModelessDialogOnlyHidesIt) {
  CDialog dlg(IDD_READY);
  ASSERT_TRUE(dlg.Create(IDD_READY));
  dlg.ShowWindow(SW_SHOW);
  ASSERT_TRUE(IsWindowVisible(dlg.m_hWnd));
  dlg.EndDialog(IDCANCEL);
  EXPECT_TRUE(IsWindow(dlg.m_hWnd));
  EXPECT_FALSE(IsWindowVisible(dlg.m_hWnd));
  EXPECT_EQ(&dlg, CWnd::FromHandle(dlg.m_hWnd));  // still bound
}

TEST_F(WindowClasses, TheHandleMapKnowsOnlyLiveBoundWindows) {
  CDialog dlg(IDD_READY);
  EXPECT_FALSE(dlg.DestroyWindow());  // no window yet
  ASSERT_TRUE(dlg.Create(IDD_READY));
  HWND h = dlg.m_hWnd;
  EXPECT_EQ(&dlg, CWnd::FromHandle(h));
  EXPECT_EQ(nullptr, CWnd::FromHandle(GetDlgItem(h, IDC_TITLE)));  // never bound
  EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));
  // Destroyed behind the object's back: the binding goes all the same.
  ASSERT_TRUE(DestroyWindow(h));
  EXPECT_EQ(nullptr, dlg.m_hWnd);
  EXPECT_EQ(nullptr, CWnd::FromHandle(h));
  EXPECT_FALSE(dlg.ShowWindow(SW_SHOW));
}

TEST_F(WindowClasses, AnObjectThatGoesTakesItsWindow) {
  HWND h;
  {
    CDialog dlg(IDD_READY);
    ASSERT_TRUE(dlg.Create(IDD_READY));
    h = dlg.m_hWnd;
  }
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(nullptr, CWnd::FromHandle(h));
  EXPECT_EQ(0, desktop::WindowCount());
}

TEST_F(WindowClasses, DataExchangeBindsTheTitleOnceAndItsWindowTakesItAlong) {
  CTitledPage page(IDD_READY);
  ASSERT_TRUE(page.Create(IDD_READY));
  HWND title = GetDlgItem(page.m_hWnd, IDC_TITLE);
  ASSERT_NE(nullptr, title);
  EXPECT_EQ(title, page.Title.m_hWnd);
  EXPECT_EQ(&page.Title, CWnd::FromHandle(title));
  EXPECT_EQ("Ready to install the Program", desktop::Text(page.Title.m_hWnd));
  page.DestroyWindow();
  EXPECT_EQ(nullptr, page.Title.m_hWnd);  // the control went with its dialog
  EXPECT_EQ(nullptr, CWnd::FromHandle(title));
}

// A page whose window goes during its own initialisation is no page, even
// where the system hands back the handle of the window that went.
TEST_F(WindowClasses, APageThatGoesDuringItsInitialisationIsNotCreated) {
  CTitledPage page(IDD_READY);
  page.DestroyInInit = true;
  EXPECT_FALSE(page.Create(IDD_READY));
  EXPECT_EQ(nullptr, page.m_hWnd);
  EXPECT_EQ(0, desktop::WindowCount());
  CTitledPage modal(IDD_READY);
  modal.DestroyInInit = true;
  EXPECT_EQ(-1, modal.DoModal());
}

TEST_F(WindowClasses, APaintingIsBracketedAndDefaultProcessingValidatesToo) {
  for (bool callDefault : {false, true}) {
    SCOPED_TRACE(callDefault ? "Default()" : "CPaintDC");
    CTitledPage page(IDD_READY);
    page.CallDefault = callDefault;
    ASSERT_TRUE(page.Create(IDD_READY));
    page.ShowWindow(SW_SHOW);
    ASSERT_TRUE(UpdateWindow(page.m_hWnd));
    EXPECT_EQ(1, page.Paints);
    desktop::Pump();
    EXPECT_EQ(1, page.Paints);  // validated: nothing paints it again
    InvalidateRect(page.m_hWnd, nullptr, TRUE);
    desktop::Pump();
    EXPECT_EQ(2, page.Paints);
  }
}

// An object whose window was never made, or is gone: every operation does
// nothing and says so.
TEST_F(WindowClasses, AnObjectWithoutAWindowDoesNothing) {
  CTitledPage page(IDD_READY);
  EXPECT_FALSE(page.ShowWindow(SW_SHOW));
  EXPECT_FALSE(page.IsWindowVisible());
  EXPECT_FALSE(page.IsIconic());
  RECT r{1, 2, 3, 4};
  page.GetClientRect(&r);
  EXPECT_EQ(0, r.left);
  EXPECT_EQ(0, r.right);
  EXPECT_EQ(0, r.bottom);
  EXPECT_EQ(0, page.Default());  // outside a handler it marks nothing
  page.EndDialog(IDOK);
  EXPECT_FALSE(page.DestroyWindow());
  EXPECT_EQ(0, desktop::WindowCount());
}

TEST_F(WindowClasses, DataExchangeLeavesAMissingControlUnboundAndABoundOneAsItWas) {
  CTitledPage page(IDD_READY);
  page.MissingId = 4242;
  ASSERT_TRUE(page.Create(IDD_READY));
  EXPECT_EQ(nullptr, page.Missing.m_hWnd);
  const HWND title = page.Title.m_hWnd;
  ASSERT_NE(nullptr, title);
  page.OnInitDialog();  // a second exchange
  EXPECT_EQ(title, page.Title.m_hWnd);
  EXPECT_EQ(&page.Title, CWnd::FromHandle(title));
}

// A modal page that ends itself while it initialises is never waited on.
TEST_F(WindowClasses, DoModalOfAPageThatEndsInItsInitialisationWaitsForNothing) {
  CTitledPage page(IDD_READY);
  page.EndInInit = true;
  CIdleTicks ticks([] { return true; });
  EXPECT_EQ(IDOK, page.DoModal());
  EXPECT_EQ(0, ticks.Ticks());
  EXPECT_EQ(0, desktop::WindowCount());
}

// The modal loop serves every window of the thread: a thread message and a
// dialog the framework did not make go through it as well.
INT_PTR CALLBACK CountsUser(HWND, UINT m, WPARAM, LPARAM lp) {
  if (m == WM_USER) ++*reinterpret_cast<int*>(lp);
  return m == WM_INITDIALOG;
}

TEST_F(WindowClasses, TheModalLoopServesWindowsTheFrameworkDidNotMake) {
  HINSTANCE inst = GetModuleHandleA(nullptr);
  HRSRC res = FindResourceA(inst, MAKEINTRESOURCEA(IDD_DONE), RT_DIALOG);
  ASSERT_NE(nullptr, res);
  int got = 0;
  HWND raw = CreateDialogIndirectParamA(
      inst, static_cast<LPCDLGTEMPLATEA>(LockResource(LoadResource(inst, res))), nullptr,
      &CountsUser, 0);
  ASSERT_NE(nullptr, raw);
  CDialog owner(IDD_DONE);
  ASSERT_TRUE(owner.Create(IDD_DONE));
  CDialog dlg(IDD_READY, &owner);
  int step = 0;
  CIdleTicks ticks([&] {
    if (step++ == 0) {
      EXPECT_EQ(owner.m_hWnd, desktop::Owner(dlg.m_hWnd));  // the parent given owns it
      PostMessageA(nullptr, WM_USER, 0, 0);
      SendMessageA(raw, WM_INITDIALOG, 0, 0);
      PostMessageA(raw, WM_USER, 0, reinterpret_cast<LPARAM>(&got));
      return true;
    }
    dlg.EndDialog(IDCANCEL);
    return false;
  });
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(1, got);
  DestroyWindow(raw);
}

// A modal page whose window goes behind its back ends its loop with the
// result it was given.
TEST_F(WindowClasses, DoModalEndsWithTheResultGivenWhenTheWindowIsGone) {
  CDialog dlg(IDD_READY);
  CIdleTicks ticks([&] {
    DestroyWindow(dlg.m_hWnd);
    dlg.EndDialog(IDOK);
    return false;
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(0, desktop::WindowCount());
}

TEST_F(WindowClasses, DoModalGivesTheEndResultOrMinusOne) {
  {
    CDialog missing(999);
    EXPECT_EQ(-1, missing.DoModal());
    EXPECT_EQ(0, desktop::WindowCount());
  }
  {
    CDialog dlg(IDD_READY);
    // The ready template is hidden: show it once the loop waits, then
    // cancel it as a user would.
    CIdleTicks ticks([&] {
      if (!IsWindowVisible(dlg.m_hWnd)) {
        dlg.ShowWindow(SW_SHOW);
        return true;
      }
      EXPECT_TRUE(desktop::Click(dlg.m_hWnd, IDCANCEL));
      return false;
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.m_hWnd);  // destroyed when the loop ended
  }
  {
    CDialog dlg(IDD_READY);
    CIdleTicks ticks([] {
      PostQuitMessage(3);
      return false;
    });
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_EQ(0, desktop::WindowCount());
  }
}

TEST_F(WindowClasses, AFontIsDeletedWithItsObjectAndAttachingAnotherDeletesTheFirst) {
  CDialog dlg(IDD_READY);
  ASSERT_TRUE(dlg.Create(IDD_READY));
  LOGFONTA lf{};
  HFONT first = CreateFontA(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 3, 2, 0x22, "Arial");
  HFONT second = CreateFontA(-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  {
    CFont font;
    EXPECT_TRUE(font.Attach(first));
    EXPECT_TRUE(font.Attach(second));
    EXPECT_EQ(0, GetObjectA(first, sizeof lf, &lf));  // gone
    EXPECT_NE(0, GetObjectA(second, sizeof lf, &lf));
    CClientDC dc(&dlg);
    EXPECT_GT(dc.GetDeviceCaps(LOGPIXELSY), 0);
  }
  EXPECT_EQ(0, GetObjectA(second, sizeof lf, &lf));
  CFont empty;
  EXPECT_FALSE(empty.DeleteObject());
}
