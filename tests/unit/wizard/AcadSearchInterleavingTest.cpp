// Page actions taken while the walk of drive C: runs, through the walk's own
// message pump. Drive C: holds c:\A\acad.exe, found first, and c:\acad.exe,
// examined last, so every walk reports two matches and ends on c:\. The
// registry names C:\Reg.
#include <string>

#include "WizardFixture.h"

namespace {

class Interleaving : public WizardFixture {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    SeedAutoCadInRegistry();
    PutAcadExe("A/acad.exe");
    MakeFolder("A/support");
    for (const char* f : {"B/x", "C/y/z", "D"}) MakeFolder(f);
    PutAcadExe("acad.exe");
    AtIdle(
        "Next", [this] { return Visible(Welcome()); },
        [this] { ASSERT_TRUE(desktop::Click(Welcome(), IDOK)); });
    // Each time the result list empties, a walk has started from the root.
    Watch([this] {
      if (Results() < m_lastResults) ++m_restarts;
      m_lastResults = Results();
    });
  }
  bool NoPageVisible() const { return desktop::VisibleDialogs().empty(); }
  // The ending click is posted when taken; the walk's pump hands it out
  // right after, so it has surely been dispatched by the next notification.
  void Finished() { m_finishedAt = m_notifications; }
  bool SettledAfterFinish() const {
    return m_finishedAt >= 0 && m_notifications > m_finishedAt + 1;
  }

  int m_finishedAt = -1;
  int m_lastResults = 0;
  int m_restarts = 0;
};

TEST_F(Interleaving, InstallBeforeAnyMatchTakesTheRegistryRouteAndTheWalkGoesOn) {
  AtNotify(
      "Install It", [this] { return Visible(Ready()); },
      [this] {
        EXPECT_EQ("", AcadFolder());
        ASSERT_TRUE(desktop::Click(Ready(), IDOK));
      });
  AtIdleOrNotify(
      "Finish", [this] { return Visible(Done()); },
      [this] { ASSERT_TRUE(desktop::Click(Done(), IDOK)); });
  EXPECT_EQ(IDOK, Run());
  EXPECT_EQ("\nquillmark.arx\n", GetFile("Reg/support/ACAD.RX"));
  EXPECT_FALSE(Exists("A/support/ACAD.RX"));
  EXPECT_EQ("c:\\", AcadFolder());  // later matches still arrived
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Interleaving, InstallAfterAMatchUsesThatFolder) {
  AtIdleOrNotify(
      "Install It", [this] { return AcadFolder() == "c:\\a\\"; },
      [this] { ASSERT_TRUE(desktop::Click(Ready(), IDOK)); });
  AtIdleOrNotify(
      "Finish", [this] { return Visible(Done()); },
      [this] { ASSERT_TRUE(desktop::Click(Done(), IDOK)); });
  EXPECT_EQ(IDOK, Run());
  EXPECT_EQ("\nquillmark.arx\n", GetFile("A/support/ACAD.RX"));
  EXPECT_EQ("arx", GetFile("A/support/quillmark.arx"));
  EXPECT_FALSE(Exists("Reg/support/ACAD.RX"));
  EXPECT_EQ(2, Results());
}

// Back and Next twice: three walks nest on one search object. Each inner
// walk covers the whole drive, and each outer one resumes after its first
// match, appending to the list as it then stands: 2 + 1 + 1 results.
TEST_F(Interleaving, BackAndNextNestThreeWalksAndFinishWaitsForAll) {
  for (int level = 0; level < 2; ++level) {
    AtIdleOrNotify(
        "Back", [this, level] { return m_restarts == level && Results() == 1 && Visible(Ready()); },
        [this] { ASSERT_TRUE(desktop::Click(Ready(), IDC_BACK)); });
    AtIdleOrNotify(
        "Next again", [this] { return Visible(Welcome()); },
        [this] { ASSERT_TRUE(desktop::Click(Welcome(), IDOK)); });
  }
  AtIdleOrNotify(
      "Install It", [this] { return m_restarts == 2 && Results() == 1; },
      [this] { ASSERT_TRUE(desktop::Click(Ready(), IDOK)); });
  AtIdleOrNotify(
      "Finish", [this] { return Visible(Done()); },
      [this] {
        ASSERT_TRUE(desktop::Click(Done(), IDOK));
        Finished();
      });
  int peeksAfterFinish = 0;
  Watch([this, &peeksAfterFinish] {
    if (!SettledAfterFinish()) return;
    ++peeksAfterFinish;
    EXPECT_TRUE(NoPageVisible());
  });
  EXPECT_EQ(IDOK, Run());
  EXPECT_EQ(4, Results());
  EXPECT_EQ("c:\\", AcadFolder());
  EXPECT_GT(peeksAfterFinish, 2);  // the walks went on after Finish
}

struct EndCase {
  const char* what;
  bool welcomeCancel;  // else Finish on the done page
  INT_PTR result;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.what; }

class EndDuringWalk : public Interleaving, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndDuringWalk, NoPageUntilTheWalkIsOverThenTheWizardEnds) {
  const EndCase& c = GetParam();
  if (c.welcomeCancel) {
    AtNotify(
        "Back", [this] { return Visible(Ready()); },
        [this] { ASSERT_TRUE(desktop::Click(Ready(), IDC_BACK)); });
    AtIdleOrNotify(
        "Cancel", [this] { return Visible(Welcome()); },
        [this] {
          ASSERT_TRUE(desktop::Click(Welcome(), IDCANCEL));
          Finished();
        });
  } else {
    AtNotify(
        "Install It", [this] { return Visible(Ready()); },
        [this] { ASSERT_TRUE(desktop::Click(Ready(), IDOK)); });
    AtIdleOrNotify(
        "Finish", [this] { return Visible(Done()); },
        [this] {
          ASSERT_TRUE(desktop::Click(Done(), IDOK));
          Finished();
        });
  }
  int idlesAtEnd = -1;
  Watch([this, &idlesAtEnd] {
    if (!SettledAfterFinish()) return;
    EXPECT_TRUE(NoPageVisible());
    idlesAtEnd = m_idles;
  });
  EXPECT_EQ(c.result, Run());
  EXPECT_EQ(2, Results());  // the walk ran to its end
  EXPECT_EQ("c:\\", AcadFolder());
  EXPECT_EQ(idlesAtEnd, m_idles);  // and the loop ended without waiting
}

INSTANTIATE_TEST_SUITE_P(Ends, EndDuringWalk,
                         ::testing::Values(EndCase{"Finish", false, IDOK},
                                           EndCase{"WelcomeCancel", true, IDCANCEL}),
                         [](const ::testing::TestParamInfo<EndCase>& i) { return i.param.what; });

class ReadyCancelDuringWalk : public Interleaving, public ::testing::WithParamInterface<bool> {};

// The ready page's Cancel or close box: every page window goes at once, the
// walk still runs to its end (and may still set AcadFolder), and the program
// ends exactly then, with the quit request never taken by the pump.
TEST_P(ReadyCancelDuringWalk, WindowsGoAtOnceProgramEndsWithTheWalk) {
  const bool closeBox = GetParam();
  AtIdleOrNotify(
      "Cancel", [this] { return AcadFolder() == "c:\\a\\"; },
      [this, closeBox] {
        ASSERT_TRUE(closeBox ? desktop::CloseRequest(Ready()) : desktop::Click(Ready(), IDCANCEL));
        Finished();
      });
  int peeksAfter = 0;
  int idlesAtCancel = -1;
  // From the moment the ready page's window is gone, no page window is left
  // (the close box takes a few more posted messages than the button).
  Watch([this, &peeksAfter, &idlesAtCancel] {
    if (m_finishedAt < 0 || Ready() != nullptr) return;
    if (idlesAtCancel < 0) idlesAtCancel = m_idles;
    ++peeksAfter;
    EXPECT_TRUE(desktop::Dialogs().empty());
    EXPECT_EQ(nullptr, Welcome());
    EXPECT_EQ(nullptr, Done());
  });
  Run();
  EXPECT_GT(peeksAfter, 0);
  EXPECT_EQ("c:\\", AcadFolder());
  EXPECT_EQ(2, Results());
  EXPECT_EQ(idlesAtCancel, m_idles);  // never waited for input afterwards
  EXPECT_TRUE(QuitPending());
  EXPECT_EQ(0, desktop::WindowCount());
}

INSTANTIATE_TEST_SUITE_P(How, ReadyCancelDuringWalk, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "CloseBox" : "CancelButton";
                         });

// While the walk runs, Enter, Escape and Tab do nothing; once it is over the
// modal loop serves them again (Escape cancels the ready page).
TEST_F(Interleaving, KeysAreNotServedDuringTheWalk) {
  for (int vk : {VK_RETURN, VK_ESCAPE, VK_TAB, VK_RETURN})
    AtNotify(
        "key", [this] { return Visible(Ready()); },
        [this, vk] { ASSERT_TRUE(desktop::PressKey(Ready(), vk)); });
  AtIdle(
      "Escape after the walk", [this] { return Visible(Ready()); },
      [this] {
        EXPECT_EQ(2, Results());
        EXPECT_FALSE(Exists("Reg/support/ACAD.RX"));
        EXPECT_FALSE(Exists("A/support/ACAD.RX"));
        EXPECT_TRUE(Boxes().empty());
        ASSERT_TRUE(desktop::PressKey(Ready(), VK_ESCAPE));
      });
  Run();
  EXPECT_EQ(0, desktop::WindowCount());
}

}  // namespace
