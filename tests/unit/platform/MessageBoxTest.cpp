// MessageBoxA: a modal window of its own, owned by the page given, that
// runs a loop of its own until it is answered.
#include <algorithm>
#include <functional>
#include <string>

#include "IdleTicks.h"
#include "WindowFixture.h"

namespace {

using contract::Commands;
using contract::WindowTest;

// What a box looked like while it was up.
struct BoxSeen {
  HWND box = nullptr;
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  bool ownerEnabled = true;
  std::vector<HWND> visible;
};

// The box is found at the first idle moment of its own loop; then `answer`
// acts on it as a user would.
struct BoxWatch {
  // known: the test's own dialogs; any other visible one is the box.
  BoxWatch(std::vector<HWND> known, std::function<void(HWND box)> answer)
      : ticks([this, known = std::move(known), answer = std::move(answer)] {
          for (HWND h : desktop::VisibleDialogs()) {
            if (std::find(known.begin(), known.end(), h) != known.end()) continue;
            seen.box = h;
            seen.owner = desktop::Owner(h);
            seen.text = desktop::ControlText(h, 0xFFFF);
            seen.caption = desktop::Text(h);
            seen.ownerEnabled = seen.owner && IsWindowEnabled(seen.owner);
            seen.visible = desktop::VisibleDialogs();
            answer(h);
            return false;  // answered: the box's loop ends on what answer posted
          }
          return true;
        }) {}
  BoxSeen seen;
  CIdleTicks ticks;
};

TEST_F(WindowTest, ABoxIsAWindowOwnedByThePageThatDisablesItWhileUp) {
  HWND page = Create(200);
  desktop::Pump();
  BoxWatch watch({page}, [](HWND box) { EXPECT_TRUE(desktop::Click(box, IDOK)); });
  EXPECT_EQ(MessageBoxA(page, "Not find ACAD.RX!", "Waring", MB_ICONWARNING), IDOK);
  const BoxSeen& s = watch.seen;
  ASSERT_NE(s.box, nullptr);
  EXPECT_EQ(s.owner, page);
  EXPECT_EQ(s.text, "Not find ACAD.RX!");
  EXPECT_EQ(s.caption, "Waring");
  EXPECT_FALSE(s.ownerEnabled);
  EXPECT_EQ(s.visible.size(), 2u);
  EXPECT_FALSE(IsWindow(s.box));       // gone once answered
  EXPECT_TRUE(IsWindowEnabled(page));  // and the page enabled again
}

// One OK button: every way of dismissing the box gives IDOK, as Windows
// documents; Wine gives IDCANCEL for Escape and the close box
// (docs/platform-differences.md).
TEST_F(WindowTest, EveryWayOfDismissingAnOkBoxGivesIdok) {
  struct Case {
    const char* name;
    std::function<bool(HWND)> act;
    int result;
  };
  const int cancelled = OnWine() ? IDCANCEL : IDOK;
  const Case cases[] = {
      {"OK", [](HWND box) { return desktop::Click(box, IDOK); }, IDOK},
      {"Enter", [](HWND box) { return desktop::PressKey(box, VK_RETURN); }, IDOK},
      {"Escape", [](HWND box) { return desktop::PressKey(box, VK_ESCAPE); }, cancelled},
      {"close box", [](HWND box) { return desktop::CloseRequest(box); }, cancelled},
  };
  HWND page = Create(200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxWatch watch({page}, [&c](HWND box) { EXPECT_TRUE(c.act(box)); });
    EXPECT_EQ(MessageBoxA(page, "text", "Waring", MB_ICONWARNING), c.result);
    EXPECT_NE(watch.seen.box, nullptr);
  }
}

// The box's loop dispatches what is waiting for other windows: a click
// posted before the box came up runs while it is up.
TEST_F(WindowTest, WhileABoxIsUpItsLoopDispatchesTheOtherWindowsMessages) {
  HWND page = Create(200);
  HWND other = Create(201);
  ShowWindow(other, SW_SHOW);
  desktop::Pump();
  contract::Log().clear();
  ASSERT_TRUE(desktop::Click(other, IDOK));
  BoxWatch watch({page, other}, [other](HWND box) {
    EXPECT_EQ(Commands(other).size(), 1u);  // dispatched before the box went idle
    desktop::Click(box, IDOK);
  });
  MessageBoxA(page, "text", "Waring", MB_ICONWARNING);
  EXPECT_NE(watch.seen.box, nullptr);
}

}  // namespace
