// What "Next >" walks: a whole drive each time it shows the ready page,
// however many walks came and went before; nothing when the ready page
// cannot be shown.
#include "WizardFixture.h"

namespace {

class NextWalk : public WizardFixture {};

// Only the walks running count toward the bound: as many rounds as the
// bound allows at once, each walk ended before Back, leave the next Next
// free to walk, and it finds an AutoCAD that came after them.
TEST_F(NextWalk, WalksThatEndedDoNotCountTowardTheBound) {
  const int rounds = CWelcomePage::kMaxRunningWalks;
  for (int i = 1; i <= rounds; ++i) {
    AtIdle(
        "Next " + std::to_string(i), [this] { return State() == 'W'; },
        [this] { ASSERT_TRUE(desktop::Click(W, IDOK)); });
    AtIdle(
        "Back " + std::to_string(i), [this] { return State() == 'R'; },
        [this] {
          EXPECT_EQ(0, m_page->RunningWalks);
          ASSERT_TRUE(desktop::Click(R, IDC_BACK));
        });
  }
  AtIdle(
      "AutoCAD, then Next", [this] { return State() == 'W'; },
      [this] {
        EXPECT_TRUE(AcadFolder().empty());
        SeedAutoCadOnDrive();
        ASSERT_TRUE(desktop::Click(W, IDOK));
      });
  AtIdle(
      "Cancel", [this] { return State() == 'R'; },
      [this] {
        EXPECT_EQ("c:\\autocad\\", AcadFolder());
        ASSERT_TRUE(desktop::Click(R, IDCANCEL));
      });
  Run();
  EXPECT_EQ("c:\\autocad\\", AcadFolder());
}

// A ready page that is gone cannot be shown: Next leaves the user on the
// welcome page and walks nothing, so the AutoCAD on the drive stays unfound.
TEST_F(NextWalk, NextWhoseReadyPageCannotBeShownWalksNothing) {
  SeedAutoCadOnDrive();
  AtIdle([this] {
    ASSERT_TRUE(::DestroyWindow(R));
    ASSERT_TRUE(desktop::Click(W, IDOK));
  });
  AtIdle([this] {
    EXPECT_EQ('W', State());
    EXPECT_EQ(0, Results());
    EXPECT_TRUE(AcadFolder().empty());
    ASSERT_TRUE(desktop::Click(W, IDCANCEL));
  });
  EXPECT_EQ(IDCANCEL, Run());
  EXPECT_EQ(0, Results());
  EXPECT_TRUE(AcadFolder().empty());
}

}  // namespace
