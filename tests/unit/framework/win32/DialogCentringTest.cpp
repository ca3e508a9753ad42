// An unowned dialog is centred while it initialises, and centring only
// moves it: the window the user is working in stays the active one. Windows
// test build only: the stand-in keeps no active window.
#include <gtest/gtest.h>

#include "platform/framework/Dialog.h"
#include "resources/resource.h"

namespace {

// Takes no focus at initialisation, so nothing but the centring could make
// it active.
class CNoFocusDialog : public CDialog {
 public:
  explicit CNoFocusDialog(UINT id) : CDialog(id) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    return FALSE;
  }
};

TEST(DialogCentring, NeverActivatesTheDialog) {
  CDialog working(IDD_DONE);
  ASSERT_TRUE(working.Create(IDD_DONE));
  working.ShowWindow(SW_SHOW);
  ::SetForegroundWindow(working.m_hWnd);
  ::SetActiveWindow(working.m_hWnd);
  ASSERT_EQ(working.m_hWnd, ::GetActiveWindow());

  CNoFocusDialog page(IDD_READY);  // a hidden template, at 0,0
  ASSERT_TRUE(page.Create(IDD_READY));
  RECT rect;
  ASSERT_TRUE(::GetWindowRect(page.m_hWnd, &rect));
  EXPECT_TRUE(rect.left > 0 && rect.top > 0) << "not centred: " << rect.left << "," << rect.top;
  EXPECT_FALSE(::IsWindowVisible(page.m_hWnd));
  EXPECT_EQ(working.m_hWnd, ::GetActiveWindow());
  EXPECT_EQ(working.m_hWnd, ::GetForegroundWindow());
  page.DestroyWindow();
  working.DestroyWindow();
}

}  // namespace
