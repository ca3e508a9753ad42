// "Install It" refused before anything is written, through the real pages:
// the box the user sees, the ready page back, and an AutoCAD left as it was.
#include <string>

#include "WizardFixture.h"
#include "install/Installation.h"

namespace {

class InstallRefusal : public WizardFixture {
 protected:
  bool MarkerWritten() const {
    return testreg::GetValue(HKEY_LOCAL_MACHINE, kRelease, "QuilMrk", nullptr, nullptr);
  }
  // Next, then Install It once the walk has found AutoCAD.
  void NextAndInstall() {
    AtIdle([this] { EXPECT_TRUE(desktop::Click(W, IDOK)); });
    AtIdle([this] {
      EXPECT_EQ('R', State());
      EXPECT_TRUE(desktop::Click(R, IDOK));
    });
  }
  void ExpectWarning(const WizardBox& box, const std::string& text) const {
    EXPECT_EQ(text, box.text);
    EXPECT_EQ("Waring", box.caption);
    EXPECT_EQ(R, box.owner);
    EXPECT_TRUE(box.ownerDisabledWhileUp);
  }
};

// Double-clicked inside the zip, Windows runs the setup alone from a
// temporary folder: the add-in is not beside it.
TEST_F(InstallRefusal, TheSetupAloneWarnsAndWritesNothing) {
  SeedAutoCadOnDrive();
  PutFile("Temp/QuillmarkSetup.exe", "MZ");
  ASSERT_TRUE(::SetCurrentDirectoryA("C:\\Temp"));
  NextAndInstall();
  AtBox("the warning", [this](const WizardBox& box) { ExpectWarning(box, kWarnNoAddin); });
  AtIdle(
      "the ready page again", [this] { return Visible(Ready()); },
      [this] { EXPECT_TRUE(desktop::Click(R, IDCANCEL)); });
  Run();
  EXPECT_EQ(1u, Boxes().size());
  EXPECT_FALSE(MarkerWritten());
  EXPECT_EQ("acad.arx\n", GetFile("AutoCAD/support/ACAD.RX"));
  EXPECT_FALSE(Exists("AutoCAD/support/QuillmarkSetup.exe"));
}

// An upgrade while AutoCAD holds the add-in open: nothing is written until
// it lets go; then the same "Install It" completes with one record.
TEST_F(InstallRefusal, AFileInUseWaitsUntilAutoCadIsClosed) {
  SeedAutoCadOnDrive();
  PutFile("addin/readme.txt", "new readme");
  PutFile("AutoCAD/support/quillmark.arx", "old");
  HANDLE held = ::CreateFileA("C:\\AutoCAD\\support\\quillmark.arx", GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  NextAndInstall();
  AtBox("in use", [this](const WizardBox& box) {
    ExpectWarning(box,
                  "quillmark.arx is in use by another program, so it cannot be replaced.\n\n"
                  "Close AutoCAD, then press \"Install It\" again.");
  });
  AtIdle(
      "AutoCAD closed, Install It again", [this] { return Visible(Ready()); },
      [this, &held] {
        EXPECT_FALSE(MarkerWritten());
        EXPECT_EQ("acad.arx\n", GetFile("AutoCAD/support/ACAD.RX"));
        EXPECT_FALSE(Exists("AutoCAD/support/readme.txt"));
        ::CloseHandle(held);
        held = INVALID_HANDLE_VALUE;
        EXPECT_TRUE(desktop::Click(R, IDOK));
      });
  AtIdle(
      "Finish", [this] { return Visible(Done()); },
      [this] { EXPECT_TRUE(desktop::Click(D, IDOK)); });
  EXPECT_EQ(IDOK, Run());
  if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
  EXPECT_EQ(1u, Boxes().size());
  EXPECT_TRUE(MarkerWritten());
  EXPECT_EQ("acad.arx\n\nquillmark.arx\n", GetFile("AutoCAD/support/ACAD.RX"));
  EXPECT_EQ("arx", GetFile("AutoCAD/support/quillmark.arx"));
  EXPECT_EQ("new readme", GetFile("AutoCAD/support/readme.txt"));
}

}  // namespace
