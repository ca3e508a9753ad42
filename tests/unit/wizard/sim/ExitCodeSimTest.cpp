// The exit code when the wizard cannot come up at all: no page was shown,
// nothing was tried, so the machine is as it was.
#include "../WizardFixture.h"

namespace {

TEST_F(WizardFixture, AWizardThatCannotComeUpExitsNotInstalled) {
  for (int nth : {1, 2, 3}) {  // the welcome, ready or done page's window
    SCOPED_TRACE(nth);
    SimFailCall("CreateDialogIndirectParamA", nullptr, nth, 1);
    EXPECT_EQ(CSetupApp::kExitNotInstalled, RunProgram());
    SimClearFaults();
    ExpectNothingLeft();
  }
}

}  // namespace
