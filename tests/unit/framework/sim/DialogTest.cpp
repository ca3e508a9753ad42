// CDialog, CWnd and the GDI wrappers on the stand-in, with the program's
// own templates: owners, the modal result, hiding versus destroying, the
// handle map, and handles given back.
#include <gtest/gtest.h>

#include "platform/framework/App.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "platform/sim/Control.h"
#include "resources/resource.h"

namespace {

class CTestApp : public CWinApp {};

class FrameworkOnSim : public ::testing::Test {
 protected:
  void SetUp() override { SimReset(); }
  void TearDown() override {
    SimSetIdleHook(nullptr);
    SimReset();
  }
  CTestApp m_app;
};

}  // namespace

TEST_F(FrameworkOnSim, ModelessOwnerFollowsTheParentGiven) {
  CDialog main(IDD_READY);
  ASSERT_TRUE(main.Create(IDD_READY));
  m_app.m_pMainWnd = &main;

  CDialog byDefault(IDD_DONE);  // no parent: the main window owns it
  ASSERT_TRUE(byDefault.Create(IDD_DONE));
  EXPECT_EQ(main.m_hWnd, SimWindowOwner(byDefault.m_hWnd));

  CDialog self(IDD_DONE);  // a parent object without a window: unowned
  ASSERT_TRUE(self.Create(IDD_DONE, &self));
  EXPECT_EQ(nullptr, SimWindowOwner(self.m_hWnd));

  CDialog owned(IDD_DONE);
  ASSERT_TRUE(owned.Create(IDD_DONE, &byDefault));
  EXPECT_EQ(byDefault.m_hWnd, SimWindowOwner(owned.m_hWnd));
  m_app.m_pMainWnd = nullptr;
}

TEST_F(FrameworkOnSim, EndDialogOnAModelessDialogOnlyHidesIt) {
  CDialog dlg(IDD_READY);
  ASSERT_TRUE(dlg.Create(IDD_READY));
  dlg.ShowWindow(SW_SHOW);
  ASSERT_TRUE(IsWindowVisible(dlg.m_hWnd));
  dlg.EndDialog(IDCANCEL);
  EXPECT_TRUE(IsWindow(dlg.m_hWnd));
  EXPECT_FALSE(IsWindowVisible(dlg.m_hWnd));
  int result = 0;
  EXPECT_TRUE(SimDialogEnded(dlg.m_hWnd, &result));
  EXPECT_EQ(IDCANCEL, result);
}

TEST_F(FrameworkOnSim, TheHandleMapKnowsOnlyLiveBoundWindows) {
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

TEST_F(FrameworkOnSim, AnObjectThatGoesTakesItsWindow) {
  HWND h;
  {
    CDialog dlg(IDD_READY);
    ASSERT_TRUE(dlg.Create(IDD_READY));
    h = dlg.m_hWnd;
  }
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(nullptr, CWnd::FromHandle(h));
  EXPECT_EQ(0, SimWindowCount());
}

TEST_F(FrameworkOnSim, DoModalGivesTheEndResultOrMinusOne) {
  {
    CDialog missing(999);
    EXPECT_EQ(-1, missing.DoModal());
    EXPECT_EQ(0, SimWindowCount());
  }
  {
    CDialog dlg(IDD_READY);
    // The ready template is hidden: show it once the loop waits, then
    // cancel it as a user would.
    SimSetIdleHook([&] {
      if (IsWindowVisible(dlg.m_hWnd)) return SimClick(dlg.m_hWnd, IDCANCEL);
      dlg.ShowWindow(SW_SHOW);
      return true;
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.m_hWnd);  // destroyed when the loop ended
  }
  {
    CDialog dlg(IDD_READY);
    SimSetIdleHook([] {
      PostQuitMessage(3);
      return true;
    });
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_EQ(0, SimWindowCount());
  }
}

TEST_F(FrameworkOnSim, FontsAndDeviceContextsAreGivenBack) {
  CDialog dlg(IDD_READY);
  ASSERT_TRUE(dlg.Create(IDD_READY));
  {
    CFont font;
    EXPECT_TRUE(font.Attach(
        CreateFontA(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 3, 2, 0x22, "Arial")));
    EXPECT_EQ(1, SimLiveFonts());
    // Attaching another deletes the first.
    EXPECT_TRUE(font.Attach(CreateFontA(-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")));
    EXPECT_EQ(1, SimLiveFonts());
    CClientDC dc(&dlg);
    EXPECT_EQ(96, dc.GetDeviceCaps(LOGPIXELSY));
    EXPECT_EQ(1, SimOpenDCs());
  }
  EXPECT_EQ(0, SimLiveFonts());
  EXPECT_EQ(0, SimOpenDCs());
  CFont empty;
  EXPECT_FALSE(empty.DeleteObject());
}
