// The page flow, driven through the real windows: every row of the state
// table from start to the end of the wizard.
#include <string>
#include <vector>

#include "WizardFixture.h"

namespace {

// Turns each row of a table into a script: one idle step per act, which checks the page on the
// screen and then does the act, so a page change is judged at the next wait for input. Run() plays
// the script, and its result, the warning count and what is left of windows, DCs and fonts are
// checked after it. Two more tests script their steps by hand, for the folder found by the walk
// and for buttons that must stay dead.
enum Act { Next, Back, Install, CancelButton, Close, Finish, Escape, Enter };

const char* ActName(Act a) {
  switch (a) {
    case Next:
      return "Next";
    case Back:
      return "Back";
    case Install:
      return "Install";
    case CancelButton:
      return "Cancel";
    case Close:
      return "Close";
    case Finish:
      return "Finish";
    case Escape:
      return "Escape";
    case Enter:
      return "Enter";
  }
  return "?";
}

// A row holds one letter in states for each act, since the test indexes both with the same i. The
// page after the last act is not listed: by then the wizard must have ended.
struct FlowRow {
  const char* name;
  // When false the registry stays empty and the drive has no AutoCAD, so Install warns and the
  // ready page returns: Next on W, Install on R, Cancel on R gives "WRR" with one warning.
  bool seedAutoCad;
  std::vector<Act> acts;
  const char* states;  // the page on the screen before each act
  // Ending from the welcome page gives IDCANCEL, even after a trip to the ready page and back;
  // Cancel or Close on the ready page gives -1.
  INT_PTR result;      // the modal run's result once the wizard has ended
  int warnings;        // warning boxes shown on the way
};

// W welcome, R ready, D done.
const FlowRow kFlowRows[] = {
    {"W_Cancel", false, {CancelButton}, "W", IDCANCEL, 0},
    {"W_Close", false, {Close}, "W", IDCANCEL, 0},
    {"W_Escape", false, {Escape}, "W", IDCANCEL, 0},
    {"W_Next_R_Back_W_Cancel", false, {Next, Back, CancelButton}, "WRW", IDCANCEL, 0},
    {"W_Enter_R_Back_W_Next_R_Cancel", false, {Enter, Back, Next, CancelButton}, "WRWR", -1, 0},
    {"R_Cancel_ends_program", false, {Next, CancelButton}, "WR", -1, 0},
    {"R_Close_ends_program", false, {Next, Close}, "WR", -1, 0},
    {"R_Install_D_Finish", true, {Next, Install, Finish}, "WRD", IDOK, 0},
    {"R_Install_warning_back_to_R", false, {Next, Install, CancelButton}, "WRR", -1, 1},
};

}  // namespace

class WizardFlow : public WizardFixture, public ::testing::WithParamInterface<FlowRow> {
 protected:
  void Do(Act act) {
    // Only Cancel, Close, Escape and Enter go to the page on the screen; the other acts name their
    // window. Any state but W or R falls to D, so the caller checks the state first.
    HWND page = State() == 'W' ? W : State() == 'R' ? R : D;
    switch (act) {
      case Next:
        EXPECT_TRUE(SimClick(W, IDOK));
        break;
      case Back:
        EXPECT_TRUE(SimClick(R, IDC_BACK));
        break;
      case Install:
        EXPECT_TRUE(SimClick(R, IDOK));
        break;
      case CancelButton:
        EXPECT_TRUE(SimClick(page, IDCANCEL));
        break;
      case Close:
        EXPECT_TRUE(SimCloseRequest(page));
        break;
      case Finish:
        EXPECT_TRUE(SimClick(D, IDOK));
        break;
      case Escape:
        EXPECT_TRUE(SimPressKey(page, VK_ESCAPE));
        break;
      case Enter:
        EXPECT_TRUE(SimPressKey(page, VK_RETURN));
        break;
    }
  }
};

TEST_P(WizardFlow, RunsTheStateTableRow) {
  const FlowRow& row = GetParam();
  if (row.seedAutoCad) SeedAutoCadOnDrive();
  for (size_t i = 0; i < row.acts.size(); ++i) {
    // i is captured by value because the step runs inside Run(), after this loop has ended; row
    // refers to the parameter, which outlives the run.
    AtIdle([this, &row, i] {
      EXPECT_EQ(row.states[i], State()) << "before " << ActName(row.acts[i]);
      Do(row.acts[i]);
    });
  }
  EXPECT_EQ(row.result, Run());
  // E: every page window is gone, nothing is left on the screen.
  EXPECT_TRUE(SimVisibleTopLevels().empty());
  // Checked after Run(), whose inner scope has destroyed the page objects by then.
  EXPECT_EQ(0, SimWindowCount());
  EXPECT_EQ(static_cast<size_t>(row.warnings), SimMessageBoxes().size());
  EXPECT_EQ(0, SimOpenDCs());
  EXPECT_EQ(0, SimLiveFonts());  // the page objects took their fonts with them
}

INSTANTIATE_TEST_SUITE_P(Rows, WizardFlow, ::testing::ValuesIn(kFlowRows),
                         [](const ::testing::TestParamInfo<FlowRow>& info) {
                           // Becomes part of the test's name, so row names must be unique and hold
                           // only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(WizardFixture, InstallShowsDoneWithTheFoundFolder) {
  SeedAutoCadOnDrive();
  AtIdle([this] { EXPECT_TRUE(SimClick(W, IDOK)); });
  AtIdle([this] {
    // Compared without case, and with the closing backslash that the folder carries.
    EXPECT_EQ(0, m_page->ReadyPage.AcadFolder.CompareNoCase("c:\\AutoCAD\\"))
        << m_page->ReadyPage.AcadFolder;
    EXPECT_TRUE(SimClick(R, IDOK));
  });
  AtIdle([this] {
    EXPECT_EQ('D', State());
    EXPECT_TRUE(SimMessageBoxes().empty());
    EXPECT_TRUE(SimClick(D, IDOK));
  });
  EXPECT_EQ(IDOK, Run());
}

// Each attempt is judged at the start of the following step, once the loop has handled its
// messages and waits again.
TEST_F(WizardFixture, DisabledButtonsAndTheDoneCloseNeverAct) {
  SeedAutoCadOnDrive();
  AtIdle([this] {
    EXPECT_FALSE(SimControlEnabled(W, IDC_BACK_DISABLED));
    EXPECT_FALSE(SimClick(W, IDC_BACK_DISABLED));
    // Even a command posted for the disabled button does nothing.
    EXPECT_TRUE(PostMessageA(W, WM_COMMAND, MAKEWPARAM(IDC_BACK_DISABLED, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(W, IDC_BACK_DISABLED))));
  });
  AtIdle([this] {
    EXPECT_EQ('W', State());
    EXPECT_TRUE(SimClick(W, IDOK));
  });
  AtIdle([this] { EXPECT_TRUE(SimClick(R, IDOK)); });
  AtIdle([this] {
    ASSERT_EQ('D', State());
    EXPECT_FALSE(SimControlEnabled(D, IDCANCEL));
    EXPECT_FALSE(SimControlEnabled(D, IDC_BACK_DISABLED));
    EXPECT_FALSE(SimClick(D, IDCANCEL));
    EXPECT_FALSE(SimClick(D, IDC_BACK_DISABLED));
    SimCloseRequest(D);
  });
  AtIdle([this] {
    EXPECT_EQ('D', State()) << "close box";
    SimPressKey(D, VK_ESCAPE);
  });
  AtIdle([this] {
    EXPECT_EQ('D', State()) << "Escape";
    PostMessageA(D, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(D, IDCANCEL)));
  });
  AtIdle([this] {
    EXPECT_EQ('D', State()) << "posted Cancel";
    // Must come before the click on Finish, which does end the dialog.
    EXPECT_FALSE(SimDialogEnded(D));
    EXPECT_TRUE(SimClick(D, IDOK));
  });
  EXPECT_EQ(IDOK, Run());
}
