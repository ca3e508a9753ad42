// What the program exits with, run as its entry point runs it: 0 only when
// the add-in was installed, 1 when the wizard was left without trying, 2
// when an installation was tried and abandoned after a warning.
#include <string>
#include <vector>

#include "WizardFixture.h"

namespace {

enum Act { Next, Install, CancelWelcome, CancelReady, Finish, AutoCadInRegistry };

struct ExitRow {
  const char* name;
  bool autoCadOnDrive;
  std::vector<Act> acts;  // each once the modal loop waits for input
  int code;
};

void PrintTo(const ExitRow& row, std::ostream* os) { *os << row.name; }

const ExitRow kRows[] = {
    {"CancelledOnTheWelcomePage", false, {CancelWelcome}, CSetupApp::kExitNotInstalled},
    {"CancelledOnTheReadyPage", false, {Next, CancelReady}, CSetupApp::kExitNotInstalled},
    {"Installed", true, {Next, Install, Finish}, CSetupApp::kExitInstalled},
    // No AutoCAD: "Not find AutoCAD2004!", the ready page again, Cancel.
    {"AbandonedThenCancelled", false, {Next, Install, CancelReady}, CSetupApp::kExitFailed},
    // A later try that goes through is what counts.
    {"AbandonedThenInstalled",
     false,
     {Next, Install, AutoCadInRegistry, Install, Finish},
     CSetupApp::kExitInstalled},
};

class ExitCode : public WizardFixture, public ::testing::WithParamInterface<ExitRow> {
 protected:
  void Do(Act act) {
    switch (act) {
      case Next:
        EXPECT_TRUE(desktop::Click(W, IDOK));
        break;
      case Install:
        EXPECT_TRUE(desktop::Click(R, IDOK));
        break;
      case CancelWelcome:
        EXPECT_TRUE(desktop::Click(W, IDCANCEL));
        break;
      case CancelReady:
        EXPECT_TRUE(desktop::Click(R, IDCANCEL));
        break;
      case Finish:
        EXPECT_TRUE(desktop::Click(D, IDOK));
        break;
      case AutoCadInRegistry:
        SeedAutoCadInRegistry();
        break;
    }
  }
};

TEST_P(ExitCode, TellsWhetherTheAddInWasInstalled) {
  const ExitRow& row = GetParam();
  if (row.autoCadOnDrive) SeedAutoCadOnDrive();
  for (Act act : row.acts) AtIdle([this, act] { Do(act); });
  EXPECT_EQ(row.code, RunProgram());
  ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(Rows, ExitCode, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ExitRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
