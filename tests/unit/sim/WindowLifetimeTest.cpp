// Showing, enabling and destroying windows.
#include <map>
#include <string>

#include "WindowFixture.h"

namespace {

using simtest::Log;
using simtest::WindowTest;

// Records WM_DESTROY and WM_NCDESTROY of every window it is put on.
std::vector<std::pair<HWND, UINT>>& Destroys() {
  // The list outlives a single test, because a window procedure gets no pointer of its own to a
  // recorder. A test that reads it has to clear it first.
  static std::vector<std::pair<HWND, UINT>> d;
  return d;
}
// The procedure each watched window had before, by handle. Watch needs it to pass messages on.
std::map<HWND, WNDPROC>& OldProcs() {
  static std::map<HWND, WNDPROC> p;
  return p;
}
// Records before forwarding, so the list shows the order of arrival even when the old procedure
// sends further messages. Only for windows that went through WatchWindow: for another handle the
// lookup would insert a null procedure.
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
  // The buttons are watched too, since each window gets its destroy messages in its own procedure,
  // not in the dialog's.
  for (HWND h : {main, owned, ok, cancel}) WatchWindow(h);
  const int before = SimWindowCount();

  ASSERT_TRUE(DestroyWindow(main));
  // The owned window goes first; then WM_DESTROY to the window and its
  // children, then WM_NCDESTROY to the children and last to the window.
  const std::vector<std::pair<HWND, UINT>> expected = {
      {owned, WM_DESTROY}, {owned, WM_NCDESTROY}, {main, WM_DESTROY},
      {ok, WM_DESTROY},    {cancel, WM_DESTROY},  {ok, WM_NCDESTROY},
      {cancel, WM_NCDESTROY}, {main, WM_NCDESTROY}};
  // Comparing whole lists checks the order and also that no message came twice.
  EXPECT_EQ(Destroys(), expected);
  for (HWND h : {main, owned, ok, cancel}) EXPECT_FALSE(IsWindow(h));
  EXPECT_TRUE(IsWindow(other));  // unowned windows stay
  // The 13 windows gone are main and owned with their controls. The count was taken after other
  // was created, so it stays in on both sides.
  EXPECT_EQ(SimWindowCount(), before - 7 - 6);
  EXPECT_EQ(GetFocus(), nullptr);

  // A gone window: every call fails cleanly, also a second destroy.
  EXPECT_FALSE(DestroyWindow(main));
  // Read right after the failed call, before another call can replace the error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(ShowWindow(main, SW_SHOW));
  EXPECT_EQ(SendMessageA(main, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_FALSE(PostMessageA(main, WM_NULL, 0, 0));
  EXPECT_EQ(GetDlgItem(main, IDOK), nullptr);
}

TEST_F(WindowTest, PostedMessagesOfAGoneWindowAreDropped) {
  HWND a = Create(201);
  HWND b = Create(201);
  PostMessageA(a, WM_USER, 1, 0);
  PostMessageA(b, WM_USER, 2, 0);
  DestroyWindow(a);
  MSG m;
  // No filter, so the oldest message comes out: had the one for a survived, wParam would be 1
  // here.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, b);
  EXPECT_EQ(m.wParam, 2u);
}

TEST_F(WindowTest, ShowWindowReportsThePreviousStateAndNotifiesOnlyOnChange) {
  HWND dlg = Create(201);
  // Drops what creation logged, so that the counts start at 0 and Log()[0] is the first message
  // after this line.
  Log().clear();
  // Counts over the whole log, so the expected numbers add up: 0, 1, 1, 2.
  auto showMessages = [&] {
    int n = 0;
    for (auto& s : Log())
      if (s.message == WM_SHOWWINDOW) ++n;
    return n;
  };
  EXPECT_FALSE(ShowWindow(dlg, SW_HIDE));  // already hidden: nothing happens
  EXPECT_EQ(showMessages(), 0);
  EXPECT_FALSE(ShowWindow(dlg, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(dlg));
  EXPECT_EQ(showMessages(), 1);
  EXPECT_TRUE(ShowWindow(dlg, SW_SHOW));
  EXPECT_EQ(showMessages(), 1);
  EXPECT_TRUE(ShowWindow(dlg, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(dlg));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, IDOK)));  // hidden with its dialog
  // The button keeps its own style bit; IsWindowVisible also asks the parents.
  EXPECT_TRUE(SimWindowStyle(GetDlgItem(dlg, IDOK)) & WS_VISIBLE);
  EXPECT_EQ(showMessages(), 2);
  EXPECT_EQ(Log()[0].wParam, static_cast<WPARAM>(TRUE));

  // Minimized painting starts here: SW_MINIMIZE makes it iconic, restore ends it.
  ShowWindow(dlg, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(dlg));
  EXPECT_TRUE(IsWindowVisible(dlg));
  SimMinimize(dlg, false);
  EXPECT_FALSE(IsIconic(dlg));

  SimFailCall("ShowWindow", "Plain Page");
  // FALSE alone could mean "was hidden before", so the next check shows that the window in fact
  // stayed visible.
  EXPECT_FALSE(ShowWindow(dlg, SW_HIDE));
  EXPECT_TRUE(IsWindowVisible(dlg));
}

TEST_F(WindowTest, EnableWindowReportsThePreviousStateAndTakesTheFocusAway) {
  HWND dlg = Create(200);
  HWND ok = GetDlgItem(dlg, IDOK);
  ASSERT_EQ(GetFocus(), ok);
  EXPECT_FALSE(EnableWindow(ok, FALSE));  // was enabled
  EXPECT_FALSE(IsWindowEnabled(ok));
  // The focus goes to no window, not on to the next control.
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_TRUE(EnableWindow(ok, FALSE));  // was disabled
  EXPECT_TRUE(EnableWindow(ok, TRUE));
  EXPECT_TRUE(IsWindowEnabled(ok));
  // Style bits and the state are one and the same.
  EXPECT_FALSE(GetWindowLongA(ok, GWL_STYLE) & WS_DISABLED);
}

TEST_F(WindowTest, TextsAndWindowLongs) {
  HWND dlg = Create(201);
  HWND title = GetDlgItem(dlg, 1001);
  ASSERT_TRUE(SetWindowTextA(title, "A longer title"));
  EXPECT_EQ(GetWindowTextLengthA(title), 14);
  // Room for four characters and the terminator.
  char small[5];
  EXPECT_EQ(GetWindowTextA(title, small, sizeof small), 4);  // cut, terminated
  EXPECT_STREQ(small, "A lo");
  EXPECT_EQ(SimControlText(dlg, 1001), "A longer title");

  // Returns the value before, 0 on a new window.
  EXPECT_EQ(SetWindowLongPtrA(dlg, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrA(dlg, GWLP_USERDATA), 1234);
  EXPECT_EQ(GetWindowLongPtrA(dlg, DWLP_DLGPROC),
            reinterpret_cast<LONG_PTR>(simtest::RecordingProc));
  EXPECT_EQ(GetWindowLongPtrA(title, GWLP_ID), 1001);
  // 0 is also a valid stored value, so only the last error tells the bad index apart.
  EXPECT_EQ(GetWindowLongPtrA(dlg, 12345), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
}

}  // namespace
