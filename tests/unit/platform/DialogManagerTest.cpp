// The dialog manager's part: close requests, Enter/Escape/Tab, clicks.
#include "WindowFixture.h"

namespace {

using contract::Commands;
using contract::Log;
using contract::WindowTest;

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
  // Windows refuses a close request while Cancel is disabled, as it
  // documents; Wine sends Cancel all the same (docs/platform-differences.md).
  const bool refused = !OnWine();
  const Case cases[] = {
      {"cancel enabled", 200, false, true},
      {"cancel disabled", 201, false, !refused},
      {"alt+f4, cancel enabled", 200, true, true},
      {"alt+f4, cancel disabled", 201, true, !refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log().clear();
    HWND dlg = Create(c.templateId);
    ShowWindow(dlg, SW_SHOW);
    ASSERT_TRUE(c.altF4 ? desktop::PressAltKey(dlg, VK_F4) : desktop::CloseRequest(dlg));
    desktop::Pump();
    const auto commands = Commands(dlg);
    if (c.expectCancel) {
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_EQ(commands[0].wParam, MAKEWPARAM(IDCANCEL, BN_CLICKED));
      EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), GetDlgItem(dlg, IDCANCEL));
    } else {
      EXPECT_TRUE(commands.empty());
    }
    EXPECT_TRUE(IsWindow(dlg));  // a dialog's close box never destroys it by itself
    DestroyWindow(dlg);
  }
}

TEST_F(WindowTest, CloseRequestNeedsAWindowTheUserCanReach) {
  HWND hidden = Create(201);
  EXPECT_FALSE(desktop::CloseRequest(hidden));
  EXPECT_FALSE(desktop::CloseRequest(nullptr));
  HWND shown = Create(200);
  EXPECT_TRUE(desktop::CloseRequest(shown));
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
      {"enter on the focused default button", 201, VK_RETURN, 0, IDOK},
      // The focus is on "Next >", but the default button is the disabled
      // "< Back": Enter does nothing.
      {"enter with the default button disabled", 200, VK_RETURN, 0, 0},
      {"enter on a push button tabbed to", 200, VK_RETURN, 1, IDCANCEL},
      {"enter past a disabled button", 201, VK_RETURN, 1, 1002},
      {"escape", 200, VK_ESCAPE, 0, IDCANCEL},
      // As documented; Wine sends Cancel (docs/platform-differences.md).
      {"escape with cancel disabled", 201, VK_ESCAPE, 0, OnWine() ? IDCANCEL : 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log().clear();
    HWND dlg = Create(c.templateId);
    ShowWindow(dlg, SW_SHOW);
    for (int i = 0; i < c.tabs; ++i) {
      desktop::PressKey(dlg, VK_TAB);
      PumpDialog(dlg);
    }
    ASSERT_TRUE(desktop::PressKey(dlg, c.vk));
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
  desktop::PressKey(dlg, VK_RETURN);
  desktop::PressKey(dlg, VK_ESCAPE);
  desktop::Pump();  // plain Translate/Dispatch, as the search's pump does
  EXPECT_TRUE(Commands(dlg).empty());
}

TEST_F(WindowTest, TabWalksTheEnabledTabStopsInTemplateOrder) {
  HWND dlg = Create(200);
  HWND ok = GetDlgItem(dlg, IDOK), cancel = GetDlgItem(dlg, IDCANCEL);
  ASSERT_EQ(GetFocus(), ok);
  desktop::PressKey(dlg, VK_TAB);
  PumpDialog(dlg);
  EXPECT_EQ(GetFocus(), cancel);
  desktop::PressKey(dlg, VK_TAB);  // "< Back" is disabled: round to Next again
  PumpDialog(dlg);
  EXPECT_EQ(GetFocus(), ok);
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
  desktop::Pump();
  Log().clear();
  EXPECT_FALSE(desktop::Click(dlg, 1000));     // disabled
  EXPECT_FALSE(desktop::Click(dlg, 4242));     // no such control
  EXPECT_FALSE(desktop::Click(hidden, IDOK));  // its dialog is hidden

  ASSERT_TRUE(desktop::Click(dlg, IDOK));
  EXPECT_TRUE(Commands(dlg).empty());  // posted: nothing until a loop pumps
  desktop::Pump();
  auto commands = Commands(dlg);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(IDOK, BN_CLICKED));
  EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), GetDlgItem(dlg, IDOK));

  // A programmatic BM_CLICK reaches the parent even for a disabled button.
  PostMessageA(GetDlgItem(dlg, 1000), BM_CLICK, 0, 0);
  desktop::Pump();
  commands = Commands(dlg);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(LOWORD(commands[1].wParam), 1000);
}

TEST_F(WindowTest, EndDialogOnAModelessDialogHidesItAndKeepsIt) {
  HWND dlg = Create(201);
  EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  ShowWindow(dlg, SW_SHOW);
  contract::EndOnCommand() = true;
  desktop::Click(dlg, IDOK);
  desktop::Pump();
  EXPECT_FALSE(IsWindowVisible(dlg));
  EXPECT_TRUE(IsWindow(dlg));  // ended, not destroyed
  EXPECT_NE(GetDlgItem(dlg, IDOK), nullptr);
  EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), 0);  // an ended dialog has none
}

int g_helpControl = 0;
INT_PTR CALLBACK WantsHelp(HWND, UINT m, WPARAM, LPARAM lp) {
  if (m == WM_INITDIALOG) return TRUE;
  if (m == WM_HELP) g_helpControl = reinterpret_cast<const HELPINFO*>(lp)->iCtrlId;
  return FALSE;
}

// F1 comes from the keyboard's own input, which a test cannot post: the
// system then sends WM_HELP to the focused control, and the default
// handling passes it up to the dialog.
TEST_F(WindowTest, HelpIsPassedUpFromTheControlToItsDialog) {
  HWND dlg = Create(200, nullptr, WantsHelp);
  HWND ok = GetDlgItem(dlg, IDOK);
  g_helpControl = 0;
  HELPINFO help{};
  help.cbSize = sizeof help;
  help.iContextType = HELPINFO_WINDOW;
  help.iCtrlId = IDOK;
  help.hItemHandle = ok;
  SendMessageA(ok, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
  EXPECT_EQ(g_helpControl, IDOK);
  // A posted F1 is no help request.
  g_helpControl = 0;
  desktop::PressKey(dlg, VK_F1);
  desktop::Pump();
  EXPECT_EQ(g_helpControl, 0);
}

}  // namespace
