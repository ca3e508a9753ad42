// The message queue: order, WM_QUIT as Windows keeps it, filters, timers
// and painting.
#include "WindowFixture.h"

namespace {

using contract::WindowTest;

TEST_F(WindowTest, QuitComesOnlyWhenThePostedQueueIsEmptyAndOnlyOnce) {
  HWND dlg = Create(201);
  desktop::Pump();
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
  EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), FALSE);  // 0 for WM_QUIT
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // gone once taken

  PostQuitMessage(3);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, FiltersAndTranslatedCharacters) {
  HWND a = Create(201);
  HWND b = Create(201);
  desktop::Pump();
  PostMessageA(a, WM_USER, 1, 0);
  PostMessageA(b, WM_USER + 1, 2, 0);
  MSG m{};
  ASSERT_TRUE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 2u);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(&m, GetDlgItem(a, IDOK), 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessageA(&m, a, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 1u);

  // TranslateMessage makes the key's character a message of its own.
  HWND ok = GetDlgItem(a, IDOK);
  MSG key{ok, WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
  EXPECT_TRUE(TranslateMessage(&key));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE));
  EXPECT_EQ(m.wParam, static_cast<WPARAM>('\r'));
  EXPECT_EQ(m.hwnd, ok);
}

int g_ticks = 0;
void CALLBACK CountTick(HWND, UINT message, UINT_PTR, DWORD) {
  if (message == WM_TIMER) ++g_ticks;
}

// A thread timer comes only once nothing else is waiting, posted messages
// and painting included, and goes on until it is killed.
TEST_F(WindowTest, ATimerTicksOnlyWhenNothingElseIsWaiting) {
  HWND dlg = Create(201);
  ShowWindow(dlg, SW_SHOW);
  g_ticks = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, &CountTick);
  ASSERT_NE(timer, 0u);
  PostMessageA(dlg, WM_USER, 0, 0);
  MSG m{};
  bool sawUser = false, sawPaint = false;
  while (g_ticks < 3 && GetMessageA(&m, nullptr, 0, 0) > 0) {
    if (m.message == WM_TIMER) {
      EXPECT_TRUE(sawUser);
      EXPECT_TRUE(sawPaint);
      EXPECT_EQ(m.hwnd, nullptr);
      EXPECT_EQ(m.wParam, timer);
    }
    if (m.message == WM_USER) sawUser = true;
    if (m.message == WM_PAINT && m.hwnd == dlg) sawPaint = true;
    DispatchMessageA(&m);
  }
  EXPECT_EQ(g_ticks, 3);
  EXPECT_TRUE(KillTimer(nullptr, timer));
  EXPECT_FALSE(KillTimer(nullptr, timer));
}

TEST_F(WindowTest, PaintComesAfterPostedMessagesAndStopsOnceValidated) {
  HWND dlg = Create(201);
  desktop::Pump();
  ShowWindow(dlg, SW_SHOW);
  PostMessageA(dlg, WM_USER, 0, 0);
  MSG m{};
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
  ASSERT_TRUE(PeekMessageA(&m, dlg, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
  EXPECT_EQ(m.hwnd, dlg);
  DispatchMessageA(&m);
  desktop::Pump();  // its controls paint too
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
}

}  // namespace
