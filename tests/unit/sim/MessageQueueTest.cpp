// The message queue: order, WM_QUIT as Windows keeps it, and the hooks
// that keep a test from hanging.
#include "WindowFixture.h"

namespace {

using simtest::WindowTest;

TEST_F(WindowTest, QuitComesOnlyWhenThePostedQueueIsEmptyAndOnlyOnce) {
  HWND dlg = Create(201);
  PostMessageA(dlg, WM_USER, 1, 0);
  PostQuitMessage(7);
  PostMessageA(dlg, WM_USER, 2, 0);  // posted after the quit, still ahead of it
  MSG m{};
  ASSERT_EQ(GetMessageA(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.wParam, 1u);
  // A look without removing leaves everything in place, the quit included.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
  ASSERT_EQ(GetMessageA(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.wParam, 2u);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  }
  EXPECT_TRUE(SimQuitPending());
  EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), FALSE);  // 0 for WM_QUIT
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_FALSE(SimQuitPending());
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // gone once taken

  PostQuitMessage(3);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, GetMessageOnAnEmptyQueueRunsTheIdleHookThenFailsLoudly) {
  HWND dlg = Create(201);
  int turns = 0;
  SimSetIdleHook([&] {
    ++turns;
    if (turns == 1) return true;  // nothing posted yet, but more to come
    if (turns == 2) {
      PostMessageA(dlg, WM_USER, 5, 0);
      return true;
    }
    return false;
  });
  MSG m{};
  ASSERT_EQ(GetMessageA(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.wParam, 5u);
  EXPECT_EQ(turns, 2);

  testing::internal::CaptureStderr();
  EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("stand-in: GetMessage would block forever"),
            std::string::npos);
  EXPECT_EQ(turns, 3);

  SimSetIdleHook(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), -1);
  testing::internal::GetCapturedStderr();
}

TEST_F(WindowTest, PeekHookSeesEveryPeekAndCanPostIntoTheRunningPump) {
  HWND dlg = Create(201);
  std::vector<int> counts;
  SimSetPeekHook([&](int n) {
    counts.push_back(n);
    if (n == 2) PostMessageA(dlg, WM_USER, 9, 0);
  });
  MSG m{};
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // what the hook posted
  EXPECT_EQ(m.wParam, 9u);
  EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}

TEST_F(WindowTest, FiltersAndTranslatedCharacters) {
  HWND a = Create(201);
  HWND b = Create(201);
  PostMessageA(a, WM_USER, 1, 0);
  PostMessageA(b, WM_USER + 1, 2, 0);
  MSG m{};
  ASSERT_TRUE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 2u);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&m, GetDlgItem(a, IDOK), 0, 0, PM_NOREMOVE) == FALSE);
  ASSERT_TRUE(PeekMessageA(&m, a, 0, 0, PM_REMOVE));

  // TranslateMessage puts the character next, ahead of later posts.
  HWND ok = GetDlgItem(a, IDOK);
  PostMessageA(a, WM_USER, 3, 0);
  MSG key{ok, WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
  EXPECT_TRUE(TranslateMessage(&key));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(m.wParam, static_cast<WPARAM>('\r'));
  EXPECT_EQ(m.hwnd, ok);
}

// A window that never validates would make every pump spin; it is reported
// and the pump goes on.
INT_PTR CALLBACK NeverPaints(HWND, UINT m, WPARAM, LPARAM) {
  return m == WM_PAINT || m == WM_INITDIALOG;
}

TEST_F(WindowTest, PaintComesAfterPostedMessagesAndStopsOnceValidated) {
  HWND dlg = Create(201);
  ShowWindow(dlg, SW_SHOW);
  PostMessageA(dlg, WM_USER, 0, 0);
  MSG m{};
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
  EXPECT_EQ(m.hwnd, dlg);
  EXPECT_GT(SimPumpMessages(), 0);  // the dialog and its controls paint
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));

  HWND bad = Create(201, nullptr, NeverPaints);
  ShowWindow(bad, SW_SHOW);
  testing::internal::CaptureStderr();
  SimPumpMessages();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("WM_PAINT without painting"),
            std::string::npos);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

}  // namespace
