// "Install It" on the ready page where a call must fail: its warnings, owned
// by the page and shown while no page is visible, and which page comes
// after (the rest: ../InstallPageTest.cpp). The drive has no
// acad.exe, so the folder comes from the registry (C:\Reg).
#include <string>

#include "../WizardFixture.h"

namespace {

struct InstallCase {
  const char* what;
  std::function<void()> fault;
  bool boxShown;        // else the box cannot be shown, and MessageBoxA gives 0
  std::string warning;  // "" when none is shown
  bool done;            // the done page follows, else the ready page again
  bool copied;          // quillmark.arx reached the support folder
};

class ReadyPageInstall : public WizardFixture {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    SeedAutoCadInRegistry();
  }
};

class InstallPageSim : public ReadyPageInstall,
                       public ::testing::WithParamInterface<InstallCase> {};

TEST_P(InstallPageSim, WarnsFromTheReadyPageAndMovesOn) {
  const InstallCase& c = GetParam();
  c.fault();
  if (!c.boxShown) SimFailCall("MessageBoxA");
  HWND ready = nullptr;
  ScriptNextAndInstall(&ready);
  if (!c.warning.empty() && c.boxShown)
    AtBox("the warning", [&ready](const WizardBox& box) {
      EXPECT_EQ(ready, box.owner);
      EXPECT_TRUE(box.ownerDisabledWhileUp);
      EXPECT_TRUE(box.visibleWhileUp.empty());  // the ready page hides first
    });
  ScriptFinishOrCancel(c.done);
  Run();

  const auto& boxes = SimMessageBoxes();
  if (c.warning.empty()) {
    EXPECT_TRUE(boxes.empty());
  } else {
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(ready, boxes[0].owner);
    EXPECT_EQ(c.warning, boxes[0].text);
    EXPECT_EQ("Waring", boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), boxes[0].type);
    EXPECT_TRUE(boxes[0].visibleWhileUp.empty());  // the ready page hides first
  }
  EXPECT_EQ(c.copied, Exists("Reg/support/quillmark.arx"));
}

// A race: AutoCAD took the file between the check and the copy.
const char kCopyInUse[] =
    "Could not copy quillmark.arx:\nThe process cannot access the file because it is being used "
    "by another process.\n\nThe add-in is not completely installed.";

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallPageSim,
    ::testing::Values(
        InstallCase{"NoAutoCadBoxNotShown",
                    [] { SimRegDeleteKey(HKEY_LOCAL_MACHINE, "Software\\Autodesk"); }, false,
                    "Not find AutoCAD2004!", false, false},
        InstallCase{"LoadListWriteFails", [] { SimFailCall("WriteFile", "ACAD.RX"); }, true,
                    "Not find ACAD.RX!", false, false},
        // Unseen, the warning still ends the install: no done page without
        // the record.
        InstallCase{"LoadListBoxNotShownAbandons", [] { SimFailCall("WriteFile", "ACAD.RX"); },
                    false, "Not find ACAD.RX!", false, false},
        InstallCase{
            "CopyFails",
            [] { SimFailCall("CopyFileA", "quillmark.arx", 1, -1, ERROR_SHARING_VIOLATION); }, true,
            kCopyInUse, false, false},
        InstallCase{
            "CopyFailsBoxNotShown",
            [] { SimFailCall("CopyFileA", "quillmark.arx", 1, -1, ERROR_SHARING_VIOLATION); },
            false, kCopyInUse, false, false}),
    [](const ::testing::TestParamInfo<InstallCase>& i) { return i.param.what; });

// After a warning the user may simply try again, and then it works.
TEST_F(ReadyPageInstall, RetryAfterAWarningInstalls) {
  SimFailCall("WriteFile", "ACAD.RX");
  AtIdleOrNotify(
      "Next", [this] { return Visible(Welcome()); },
      [this] { ASSERT_TRUE(desktop::Click(Welcome(), IDOK)); });
  AtIdleOrNotify(
      "Install It", [this] { return Visible(Ready()); },
      [this] { ASSERT_TRUE(desktop::Click(Ready(), IDOK)); });
  AtIdleOrNotify(
      "Install It again", [this] { return Visible(Ready()) && SimMessageBoxes().size() == 1; },
      [this] { ASSERT_TRUE(desktop::Click(Ready(), IDOK)); });
  AtIdleOrNotify(
      "Finish", [this] { return Visible(Done()); },
      [this] { ASSERT_TRUE(desktop::Click(Done(), IDOK)); });
  EXPECT_EQ(IDOK, Run());
  EXPECT_EQ("\nquillmark.arx\n", GetFile("Reg/support/ACAD.RX"));
}

}  // namespace
