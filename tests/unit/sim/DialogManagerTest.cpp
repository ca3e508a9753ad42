// The dialog manager's part: close requests, Enter/Escape/Tab, clicks.
#include "WindowFixture.h"

namespace {

using simtest::Commands;
using simtest::Log;
using simtest::WindowTest;

// Runs the posted messages through IsDialogMessage as a modal loop does.
void PumpDialog(HWND dlg) {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) break;
    if (!IsDialogMessageA(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
}

TEST_F(WindowTest, CloseRequestBecomesCancelOnlyWhileCancelIsEnabled) {
  struct Case {
    const char* name;
    int templateId;
    bool altF4;  // else the close box
    bool expectCancel;
  };
  const Case cases[] = {
      {"cancel enabled", 200, false, true},
      {"cancel disabled", 201, false, false},
      {"alt+f4, cancel enabled", 200, true, true},
      {"alt+f4, cancel disabled", 201, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log().clear();
    HWND dlg = Create(c.templateId);
    ShowWindow(dlg, SW_SHOW);
    const int beeps = SimBeepCount();
    ASSERT_TRUE(c.altF4 ? SimPressAltKey(dlg, VK_F4) : SimCloseRequest(dlg));
    SimPumpMessages();
    const auto commands = Commands(dlg);
    if (c.expectCancel) {
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_EQ(commands[0].wParam, MAKEWPARAM(IDCANCEL, BN_CLICKED));
      EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), GetDlgItem(dlg, IDCANCEL));
    } else {
      EXPECT_TRUE(commands.empty());
      EXPECT_EQ(SimBeepCount(), beeps + 1);
    }
    EXPECT_TRUE(IsWindow(dlg));  // a dialog's close box never destroys it by itself
    DestroyWindow(dlg);
  }
}

TEST_F(WindowTest, CloseRequestNeedsAWindowTheUserCanReach) {
  HWND hidden = Create(201);
  EXPECT_FALSE(SimCloseRequest(hidden));
  EXPECT_FALSE(SimCloseRequest(nullptr));
  // A page is out of reach while the box it owns is up.
  HWND shown = Create(200);
  bool reachable = true;
  SimSetMessageBoxHook([&](const SimMessageBoxRecord&) {
    reachable = SimCloseRequest(shown);
    return IDOK;
  });
  MessageBoxA(shown, "text", "Waring", MB_OK);
  EXPECT_FALSE(reachable);
  EXPECT_EQ(SimQueuedMessageCount(), 0u);
  EXPECT_TRUE(SimCloseRequest(shown));
}

TEST_F(WindowTest, EnterAndEscapeThroughIsDialogMessage) {
  struct Case {
    const char* name;
    int templateId;
    int vk;
    int tabs;             // Tab presses first, from the first tab stop
    int expectedCommand;  // 0: none
  };
  const Case cases[] = {
      {"enter on the default button", 200, VK_RETURN, 0, IDOK},
      {"enter on a focused push button", 200, VK_RETURN, 1, IDCANCEL},
      {"escape", 200, VK_ESCAPE, 0, IDCANCEL},
      {"escape with cancel disabled", 201, VK_ESCAPE, 0, 0},
      {"enter in an edit goes to the default button", 201, VK_RETURN, 1, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log().clear();
    HWND dlg = Create(c.templateId);
    ShowWindow(dlg, SW_SHOW);
    for (int i = 0; i < c.tabs; ++i) {
      SimPressKey(dlg, VK_TAB);
      PumpDialog(dlg);
    }
    ASSERT_TRUE(SimPressKey(dlg, c.vk));
    PumpDialog(dlg);
    const auto commands = Commands(dlg);
    if (c.expectedCommand) {
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_EQ(LOWORD(commands[0].wParam), c.expectedCommand);
    } else {
      EXPECT_TRUE(commands.empty());
    }
    DestroyWindow(dlg);
  }
}

TEST_F(WindowTest, KeysOutsideIsDialogMessageDoNothing) {
  HWND dlg = Create(200);
  Log().clear();
  SimPressKey(dlg, VK_RETURN);
  SimPressKey(dlg, VK_ESCAPE);
  SimPumpMessages();  // plain Translate/Dispatch, as the search's pump does
  EXPECT_TRUE(Commands(dlg).empty());
}

TEST_F(WindowTest, TabWalksTheEnabledTabStopsInTemplateOrder) {
  HWND dlg = Create(200);
  HWND ok = GetDlgItem(dlg, IDOK), cancel = GetDlgItem(dlg, IDCANCEL);
  ASSERT_EQ(SimFocus(), ok);
  SimPressKey(dlg, VK_TAB);
  PumpDialog(dlg);
  EXPECT_EQ(SimFocus(), cancel);
  SimPressKey(dlg, VK_TAB);  // "< Back" is disabled: round to Next again
  PumpDialog(dlg);
  EXPECT_EQ(SimFocus(), ok);
}

TEST_F(WindowTest, MessagesOfOtherWindowsAreNotTheDialogs) {
  HWND a = Create(200);
  HWND b = Create(201);
  MSG m{GetDlgItem(b, IDOK), WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
  EXPECT_FALSE(IsDialogMessageA(a, &m));
  EXPECT_FALSE(IsDialogMessageA(nullptr, &m));
  MSG other{a, WM_USER, 0, 0, 0, {0, 0}};
  EXPECT_TRUE(IsDialogMessageA(a, &other));  // dispatched by IsDialogMessage itself
  EXPECT_EQ(Log().back().message, static_cast<UINT>(WM_USER));
}

TEST_F(WindowTest, ClicksArePostedAndReachOnlyWhatAUserCouldClick) {
  HWND dlg = Create(200);
  HWND hidden = Create(201);
  Log().clear();
  EXPECT_FALSE(SimClick(dlg, 1000));     // disabled
  EXPECT_FALSE(SimClick(dlg, 4242));     // no such control
  EXPECT_FALSE(SimClick(hidden, IDOK));  // its dialog is hidden
  EXPECT_EQ(SimQueuedMessageCount(), 0u);

  ASSERT_TRUE(SimClick(dlg, IDOK));
  EXPECT_TRUE(Commands(dlg).empty());  // posted: nothing until a loop pumps
  SimPumpMessages();
  auto commands = Commands(dlg);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(IDOK, BN_CLICKED));
  EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), GetDlgItem(dlg, IDOK));

  // A programmatic BM_CLICK reaches the parent even for a disabled button.
  PostMessageA(GetDlgItem(dlg, 1000), BM_CLICK, 0, 0);
  SimPumpMessages();
  commands = Commands(dlg);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(LOWORD(commands[1].wParam), 1000);
}

TEST_F(WindowTest, EndDialogHidesRecordsAndWakesTheLoop) {
  HWND dlg = Create(200);
  int result = 0;
  EXPECT_FALSE(SimDialogEnded(dlg, &result));
  simtest::EndOnCommand() = true;
  SimClick(dlg, IDCANCEL);
  SimPumpMessages();
  EXPECT_TRUE(SimDialogEnded(dlg, &result));
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(IsWindowVisible(dlg));
  EXPECT_TRUE(IsWindow(dlg));  // ended, not destroyed
  // Default ids, as DM_GETDEFID tells them.
  EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
}

int g_helpControl = 0;
INT_PTR CALLBACK WantsHelp(HWND, UINT m, WPARAM, LPARAM lp) {
  if (m == WM_INITDIALOG) return TRUE;
  if (m == WM_HELP) g_helpControl = reinterpret_cast<const HELPINFO*>(lp)->iCtrlId;
  return FALSE;
}

TEST_F(WindowTest, F1AsksForHelpUpTheChain) {
  HWND dlg = Create(200, nullptr, WantsHelp);
  g_helpControl = 0;
  SimPressKey(dlg, VK_F1);
  SimPumpMessages();
  EXPECT_EQ(g_helpControl, IDOK);  // from the focused control up to its dialog
}

}  // namespace
