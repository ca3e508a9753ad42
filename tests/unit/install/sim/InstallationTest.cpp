// The whole installation where the stand-in must fail a call or deny a key;
// on real files and keys: InstallStepsOnDiskTest.cpp.
#include <string>

#include "install/Installation.h"
#include "tests/unit/install/sim/InstallFixture.h"

namespace {

const std::string kRecord("\nquillmark.arx\n");

class InstallationSim : public InstallFixture {
 protected:
  void SetUp() override {
    InstallFixture::SetUp();
    SimRegCreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
    PutFile("addin/quillmark.arx", "arx");
  }
  bool MarkerWritten() {
    return SimRegGetValue(HKEY_LOCAL_MACHINE, ReleaseKey(), "QuilMrk", nullptr, nullptr);
  }
  WarnLog log;
};

TEST_F(InstallationSim, FailedWriteAbandonsWithTheMarkerKept) {
  SimFailCall("WriteFile", "ACAD.RX");
  EXPECT_FALSE(RunInstallation("C:\\AutoCAD\\", WarnLog::Record, &log));
  ASSERT_EQ(1u, log.texts.size());
  EXPECT_EQ("Not find ACAD.RX!", log.texts[0]);
  EXPECT_TRUE(MarkerWritten());
  EXPECT_FALSE(Exists("AutoCAD/support/quillmark.arx"));
}

TEST_F(InstallationSim, UnshownLoadListWarningStillCopies) {
  SimShortWrite("ACAD.RX", 3);
  log.answer = 0;
  EXPECT_TRUE(RunInstallation("C:\\AutoCAD\\", WarnLog::Record, &log));
  ASSERT_EQ(1u, log.texts.size());
  EXPECT_EQ("Not find ACAD.RX!", log.texts[0]);
  EXPECT_EQ("arx", GetFile("AutoCAD/support/quillmark.arx"));
}

TEST_F(InstallationSim, FailedCopiesAreListedAndAbandon) {
  PutFile("addin/readme.txt", "r");
  MakeFolder("addin/sub");
  SimFailCall("CopyFileA", "quillmark.arx", 1, -1, ERROR_SHARING_VIOLATION);
  SimFailCall("CopyFileA", "readme.txt", 1, -1);
  for (int answer : {1, 0}) {
    log = WarnLog();
    log.answer = answer;
    EXPECT_FALSE(RunInstallation("C:\\AutoCAD\\", WarnLog::Record, &log));
    ASSERT_EQ(1u, log.texts.size());
    // Listing order is the file system's: compare as a set of lines.
    const std::string& text = log.texts[0];
    EXPECT_TRUE(text == "Could not copy:\nquillmark.arx\nreadme.txt" ||
                text == "Could not copy:\nreadme.txt\nquillmark.arx")
        << text;
  }
}

TEST_F(InstallationSim, MarkerThatCannotBeWrittenIsPassedOver) {
  SimRegDenyAccess(HKEY_LOCAL_MACHINE, ReleaseKey(), KEY_SET_VALUE);
  EXPECT_TRUE(RunInstallation("C:\\AutoCAD\\", WarnLog::Record, &log));
  EXPECT_TRUE(log.texts.empty());
  EXPECT_FALSE(MarkerWritten());
}

}  // namespace
