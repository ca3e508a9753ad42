// The page flow, driven through the real windows: every row of the state
// table from start to the end of the wizard.
#include <string>
#include <vector>

#include "WizardFixture.h"

namespace {

enum Act { Next, Back, Install, CancelButton, Close, Finish, EscapeKey, EnterKey, TabKey };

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
    case EscapeKey:
      return "Escape";
    case EnterKey:
      return "Enter";
    case TabKey:
      return "Tab";
  }
  return "?";
}

struct FlowRow {
  const char* name;
  bool seedAutoCad;
  std::vector<Act> acts;
  const char* states;  // the page on the screen before each act
  INT_PTR result;      // the modal run's result once the wizard has ended
  int warnings;        // warning boxes shown on the way
};

void PrintTo(const FlowRow& row, std::ostream* os) { *os << row.name; }

// W welcome, R ready, D done.
const FlowRow kFlowRows[] = {
    {"W_Cancel", false, {CancelButton}, "W", IDCANCEL, 0},
    {"W_Close", false, {Close}, "W", IDCANCEL, 0},
    {"W_Escape", false, {EscapeKey}, "W", IDCANCEL, 0},
    {"W_Next_R_Back_W_Cancel", false, {Next, Back, CancelButton}, "WRW", IDCANCEL, 0},
    // The keyboard as the dialog manager serves it: each page's last
    // default push button is "< Back", disabled on the welcome page, so
    // EnterKey there does nothing until TabKey gives a button the default look,
    // and EnterKey on the ready page goes back.
    {"W_Enter_nothing_W_Tab_Enter_cancels",
     false,
     {EnterKey, TabKey, EnterKey},
     "WWW",
     IDCANCEL,
     0},
    {"W_Next_R_Enter_goes_back_W_Next_R_Cancel",
     false,
     {Next, EnterKey, Next, CancelButton},
     "WRWR",
     -1,
     0},
    {"R_Cancel_ends_program", false, {Next, CancelButton}, "WR", -1, 0},
    {"R_Close_ends_program", false, {Next, Close}, "WR", -1, 0},
    {"R_Install_D_Finish", true, {Next, Install, Finish}, "WRD", IDOK, 0},
    {"R_Install_warning_back_to_R", false, {Next, Install, CancelButton}, "WRR", -1, 1},
};

}  // namespace

class WizardFlow : public WizardFixture, public ::testing::WithParamInterface<FlowRow> {
 protected:
  void Do(Act act) {
    HWND page = State() == 'W' ? W : State() == 'R' ? R : D;
    switch (act) {
      case Next:
        EXPECT_TRUE(desktop::Click(W, IDOK));
        break;
      case Back:
        EXPECT_TRUE(desktop::Click(R, IDC_BACK));
        break;
      case Install:
        EXPECT_TRUE(desktop::Click(R, IDOK));
        break;
      case CancelButton:
        EXPECT_TRUE(desktop::Click(page, IDCANCEL));
        break;
      case Close:
        EXPECT_TRUE(desktop::CloseRequest(page));
        break;
      case Finish:
        EXPECT_TRUE(desktop::Click(D, IDOK));
        break;
      case EscapeKey:
        EXPECT_TRUE(desktop::PressKey(page, VK_ESCAPE));
        break;
      case EnterKey:
        EXPECT_TRUE(desktop::PressKey(page, VK_RETURN));
        break;
      case TabKey:
        EXPECT_TRUE(desktop::PressKey(page, VK_TAB));
        break;
    }
  }
};

TEST_P(WizardFlow, RunsTheStateTableRow) {
  const FlowRow& row = GetParam();
  if (row.seedAutoCad) SeedAutoCadOnDrive();
  for (size_t i = 0; i < row.acts.size(); ++i) {
    AtIdle([this, &row, i] {
      EXPECT_EQ(row.states[i], State()) << "before " << ActName(row.acts[i]);
      // The page on the screen is the one the keyboard reaches.
      HWND shown = row.states[i] == 'W' ? W : row.states[i] == 'R' ? R : D;
      HWND focus = GetFocus();
      EXPECT_TRUE(focus && (focus == shown || IsChild(shown, focus)))
          << "the focus is not on the page shown, before " << ActName(row.acts[i]);
      Do(row.acts[i]);
    });
  }
  EXPECT_EQ(row.result, Run());
  // E: every page window is gone, nothing is left on the screen.
  EXPECT_TRUE(desktop::VisibleDialogs().empty());
  EXPECT_EQ(static_cast<size_t>(row.warnings), Boxes().size());
  ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(Rows, WizardFlow, ::testing::ValuesIn(kFlowRows),
                         [](const ::testing::TestParamInfo<FlowRow>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(WizardFixture, InstallShowsDoneWithTheFoundFolder) {
  SeedAutoCadOnDrive();
  AtIdle([this] { EXPECT_TRUE(desktop::Click(W, IDOK)); });
  AtIdle([this] {
    EXPECT_EQ(0, m_page->ReadyPage.AcadFolder.CompareNoCase("c:\\AutoCAD\\"))
        << m_page->ReadyPage.AcadFolder;
    EXPECT_TRUE(desktop::Click(R, IDOK));
  });
  AtIdle([this] {
    EXPECT_EQ('D', State());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(desktop::Click(D, IDOK));
  });
  EXPECT_EQ(IDOK, Run());
}

TEST_F(WizardFixture, DisabledButtonsAndTheDoneCloseNeverAct) {
  SeedAutoCadOnDrive();
  AtIdle([this] {
    EXPECT_FALSE(desktop::ControlEnabled(W, IDC_BACK_DISABLED));
    EXPECT_FALSE(desktop::Click(W, IDC_BACK_DISABLED));
    // Even a command posted for the disabled button does nothing.
    EXPECT_TRUE(PostMessageA(W, WM_COMMAND, MAKEWPARAM(IDC_BACK_DISABLED, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(W, IDC_BACK_DISABLED))));
  });
  AtIdle([this] {
    EXPECT_EQ('W', State());
    EXPECT_TRUE(desktop::Click(W, IDOK));
  });
  AtIdle([this] { EXPECT_TRUE(desktop::Click(R, IDOK)); });
  AtIdle([this] {
    ASSERT_EQ('D', State());
    EXPECT_FALSE(desktop::ControlEnabled(D, IDCANCEL));
    EXPECT_FALSE(desktop::ControlEnabled(D, IDC_BACK_DISABLED));
    EXPECT_FALSE(desktop::Click(D, IDCANCEL));
    EXPECT_FALSE(desktop::Click(D, IDC_BACK_DISABLED));
    desktop::CloseRequest(D);
  });
  AtIdle([this] {
    EXPECT_EQ('D', State()) << "close box";
    desktop::PressKey(D, VK_ESCAPE);
  });
  AtIdle([this] {
    EXPECT_EQ('D', State()) << "EscapeKey";
    PostMessageA(D, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(D, IDCANCEL)));
  });
  AtIdle([this] {
    EXPECT_EQ('D', State()) << "posted Cancel";
    EXPECT_TRUE(desktop::Click(D, IDOK));
  });
  EXPECT_EQ(IDOK, Run());
}
