// Quick Back and Next clicks while the walk runs: every Next nests another
// walk on the one thread, up to the welcome page's bound; past it, Next only
// shows the ready page and the walks already running go on. The pages
// answer to the last click, Install It installs, and the wizard ends.
#include <algorithm>
#include <string>
#include <vector>

#include "WizardFixture.h"

namespace {

// The bound as measured on the real exe (docs/architecture.md), stated here
// rather than read from the page, so that another bound turns these red.
constexpr int kBound = 8;

class WalkNesting : public WizardFixture {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    SeedAutoCadOnDrive();
    // Enough folders that 500 toggles fit into one walk many times over.
    for (int i = 0; i < 2000; ++i)
      MakeFolder("bulk/g" + std::to_string(i / 100) + "/f" + std::to_string(i % 100));
    Watch([this] { m_deepest = std::max(m_deepest, m_page->RunningWalks); });
  }

  // Back and Next, each clicked once the one before has been answered. At
  // the walk's looks at the queue only: had the first walk ended, the modal
  // loop would wait for input, which no step serves, and the run fail.
  void Toggle(int times) {
    for (int i = 1; i <= times; ++i) {
      AtNotify(
          "Back " + std::to_string(i), [this] { return Visible(Ready()) && !Visible(Welcome()); },
          [this] { ASSERT_TRUE(desktop::Click(Ready(), IDC_BACK)); });
      AtNotify(
          "Next " + std::to_string(i), [this] { return Visible(Welcome()) && !Visible(Ready()); },
          [this] {
            ASSERT_TRUE(desktop::Click(Welcome(), IDOK));
            ++m_toggled;
          });
    }
  }

  int m_toggled = 0;
  int m_deepest = 0;
};

TEST_F(WalkNesting, FiveHundredTogglesDuringOneWalkStopNestingAtTheBound) {
  AtIdle([this] { ASSERT_TRUE(desktop::Click(W, IDOK)); });
  Toggle(500);
  // Once a walk that ran on past the bound has found AutoCAD.
  AtNotify(
      "Install It",
      [this] { return Visible(Ready()) && !Visible(Welcome()) && !AcadFolder().empty(); },
      [this] { ASSERT_TRUE(desktop::Click(Ready(), IDOK)); });
  AtIdleOrNotify(
      "Finish", [this] { return Visible(Done()); },
      [this] { ASSERT_TRUE(desktop::Click(Done(), IDOK)); });
  EXPECT_EQ(IDOK, Run());

  EXPECT_EQ(kBound, m_deepest);
  EXPECT_EQ("acad.arx\n\nquillmark.arx\n", GetFile("AutoCAD/support/ACAD.RX"));
  EXPECT_EQ(FolderOf("autocad"), AcadFolder());
  EXPECT_TRUE(Boxes().empty());
}

// Below the bound every Next still starts a walk of its own, as before:
// after each toggle one more walk is running, until the bound.
TEST_F(WalkNesting, BelowTheBoundEachNextNestsOneMoreWalk) {
  AtIdle([this] { ASSERT_TRUE(desktop::Click(W, IDOK)); });
  Toggle(kBound + 2);
  AtNotify(
      "Cancel", [this] { return Visible(Ready()) && !Visible(Welcome()); },
      [this] { ASSERT_TRUE(desktop::Click(Ready(), IDCANCEL)); });
  // The walks running once each Next has been answered (the first: Next
  // from the idle modal loop).
  std::vector<int> running;
  Watch([&] {
    if (Visible(Ready()) && !Visible(Welcome()) && static_cast<int>(running.size()) == m_toggled)
      running.push_back(m_page->RunningWalks);
  });
  Run();
  std::vector<int> expected;
  for (int next = 1; next <= kBound + 3; ++next) expected.push_back(std::min(next, kBound));
  EXPECT_EQ(expected, running);
}

}  // namespace
