// Showing, hiding and destroying windows.
#include <map>
#include <string>

#include "WindowFixture.h"

namespace {

using contract::Log;
using contract::WindowTest;

// Records WM_DESTROY and WM_NCDESTROY of every window it is put on.
std::vector<std::pair<HWND, UINT>>& Destroys() {
  static std::vector<std::pair<HWND, UINT>> d;
  return d;
}
std::map<HWND, WNDPROC>& OldProcs() {
  static std::map<HWND, WNDPROC> p;
  return p;
}
LRESULT CALLBACK Watch(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_DESTROY || m == WM_NCDESTROY) Destroys().push_back({h, m});
  return CallWindowProcA(OldProcs()[h], h, m, wp, lp);
}
void WatchWindow(HWND h) {
  OldProcs()[h] = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Watch)));
}

TEST_F(WindowTest, DestroyWindowOrderOwnedWindowsFirstThenParentAndChildren) {
  Destroys().clear();
  OldProcs().clear();
  HWND main = Create(200);
  HWND owned = Create(201, main);
  HWND other = Create(201);
  HWND ok = GetDlgItem(main, IDOK);
  HWND cancel = GetDlgItem(main, IDCANCEL);
  for (HWND h : {main, owned, ok, cancel}) WatchWindow(h);
  const int before = desktop::WindowCount();

  ASSERT_TRUE(DestroyWindow(main));
  // The owned window goes first; then WM_DESTROY to the window and its
  // children, then WM_NCDESTROY to the children and last to the window.
  const std::vector<std::pair<HWND, UINT>> expected = {
      {owned, WM_DESTROY},  {owned, WM_NCDESTROY}, {main, WM_DESTROY},     {ok, WM_DESTROY},
      {cancel, WM_DESTROY}, {ok, WM_NCDESTROY},    {cancel, WM_NCDESTROY}, {main, WM_NCDESTROY}};
  EXPECT_EQ(Destroys(), expected);
  for (HWND h : {main, owned, ok, cancel}) EXPECT_FALSE(IsWindow(h));
  EXPECT_TRUE(IsWindow(other));  // unowned windows stay
  EXPECT_EQ(desktop::WindowCount(), before - 7 - 6);

  // A gone window: every call fails cleanly, also a second destroy.
  EXPECT_FALSE(DestroyWindow(main));
  EXPECT_FALSE(ShowWindow(main, SW_SHOW));
  EXPECT_EQ(SendMessageA(main, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessageA(main, WM_NULL, 0, 0));
  EXPECT_EQ(GetDlgItem(main, IDOK), nullptr);
}

TEST_F(WindowTest, PostedMessagesOfAGoneWindowAreDropped) {
  HWND a = Create(201);
  HWND b = Create(201);
  desktop::Pump();
  PostMessageA(a, WM_USER, 1, 0);
  PostMessageA(b, WM_USER, 2, 0);
  DestroyWindow(a);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(m.hwnd, b);
  EXPECT_EQ(m.wParam, 2u);
}

TEST_F(WindowTest, ShowWindowReportsThePreviousStateAndNotifiesOnlyOnChange) {
  HWND dlg = Create(201);
  Log().clear();
  auto showMessages = [&] { return contract::Messages(dlg, WM_SHOWWINDOW); };
  EXPECT_FALSE(ShowWindow(dlg, SW_HIDE));  // already hidden: nothing happens
  EXPECT_EQ(showMessages().size(), 0u);
  EXPECT_FALSE(ShowWindow(dlg, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(dlg));
  EXPECT_EQ(showMessages().size(), 1u);
  EXPECT_TRUE(ShowWindow(dlg, SW_SHOW));
  EXPECT_EQ(showMessages().size(), 1u);
  EXPECT_TRUE(ShowWindow(dlg, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(dlg));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, IDOK)));  // hidden with its dialog
  EXPECT_TRUE(GetWindowLongA(GetDlgItem(dlg, IDOK), GWL_STYLE) & WS_VISIBLE);
  ASSERT_EQ(showMessages().size(), 2u);
  EXPECT_EQ(showMessages()[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(showMessages()[1].wParam, static_cast<WPARAM>(FALSE));

  // Minimized and restored as a user would.
  ShowWindow(dlg, SW_SHOW);
  ShowWindow(dlg, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(dlg));
  EXPECT_TRUE(IsWindowVisible(dlg));
  ShowWindow(dlg, SW_RESTORE);
  EXPECT_FALSE(IsIconic(dlg));
}

// A dialog procedure hands a handled message's result back through
// DWLP_MSGRESULT, except for the few messages whose result it returns.
INT_PTR CALLBACK ResultsThroughTheWindowLong(HWND h, UINT m, WPARAM, LPARAM) {
  switch (m) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_USER:
      SetWindowLongPtrA(h, DWLP_MSGRESULT, 42);
      return TRUE;
    case WM_USER + 1:  // handled, result left alone
      return TRUE;
    case WM_QUERYDRAGICON:
      return 7;
  }
  return FALSE;
}

TEST_F(WindowTest, HandledMessagesReturnTheMessageResult) {
  HWND dlg = Create(201, nullptr, ResultsThroughTheWindowLong);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(SendMessageA(dlg, WM_USER, 0, 0), 42);
  EXPECT_EQ(SendMessageA(dlg, WM_USER + 1, 0, 0), 0);  // cleared before every message
  EXPECT_EQ(SendMessageA(dlg, WM_QUERYDRAGICON, 0, 0), 7);
}

}  // namespace
