// "Install It" on the ready page through the real windows: its warning,
// owned by the page and shown while no page is visible, and which page
// comes after. The drive has no acad.exe, so the folder comes from the
// registry (the test's Reg). Where a call must fail: sim/InstallPageTest.cpp.
#include <string>

#include "WizardFixture.h"

namespace {

struct InstallCase {
  const char* what;
  bool autoCad;         // AutoCAD's registry entries are there
  std::string warning;  // "" when none is shown
  bool done;            // the done page follows, else the ready page again
};

class InstallPage : public WizardFixture, public ::testing::WithParamInterface<InstallCase> {};

TEST_P(InstallPage, WarnsFromTheReadyPageAndMovesOn) {
  const InstallCase& c = GetParam();
  SeedAutoCadInRegistry();
  if (!c.autoCad) testreg::DeleteTree(HKEY_LOCAL_MACHINE, "Software\\Autodesk");
  HWND ready = nullptr;
  ScriptNextAndInstall(&ready);
  ScriptFinishOrCancel(c.done);
  Run();

  if (c.warning.empty()) {
    EXPECT_TRUE(Boxes().empty());
  } else {
    ASSERT_EQ(1u, Boxes().size());
    const WizardBox& box = Boxes()[0];
    EXPECT_EQ(ready, box.owner);
    EXPECT_EQ(c.warning, box.text);
    EXPECT_EQ("Waring", box.caption);
    EXPECT_TRUE(box.ownerDisabledWhileUp);
    EXPECT_TRUE(box.visibleWhileUp.empty());  // the ready page hides first
  }
  EXPECT_EQ(c.done, Exists("Reg/support/quillmark.arx"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallPage,
    ::testing::Values(InstallCase{"Success", true, "", true},
                      InstallCase{"NoAutoCad", false, "Not find AutoCAD2004!", false}),
    [](const ::testing::TestParamInfo<InstallCase>& i) { return i.param.what; });

}  // namespace
