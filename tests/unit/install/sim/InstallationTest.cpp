/*
 * Runs the whole installation and tells the order of its steps from what is left after a failure:
 * the support folder is decided, the marker written, the record appended to ACAD.RX, and the
 * current folder copied last. WarnLog replaces the warning box, and its answer steers the run:
 * after a load list failure 1 abandons and 0 goes on, while a missing AutoCAD or a failed copy
 * abandons with either.
 */
#include <string>

#include "install/Installation.h"
#include "tests/unit/install/sim/InstallFixture.h"

namespace {

const std::string kRecord("\nquillmark.arx\n");

class Installation : public InstallFixture {
 protected:
  void SetUp() override {
    // Must come first, since it makes the addin folder that the file below goes into.
    InstallFixture::SetUp();
    // The marker step does not create this key, so without it MarkerWritten would be false in
    // every test.
    SimRegCreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
    PutFile("addin/quillmark.arx", "arx");
  }
  bool MarkerWritten() {
    return SimRegGetValue(HKEY_LOCAL_MACHINE, ReleaseKey(), "QuilMrk", nullptr, nullptr);
  }
  WarnLog log;
};

TEST_F(Installation, FoundFolderGoesThrough) {
  EXPECT_TRUE(RunInstallation("C:\\AutoCAD\\", WarnLog::Record, &log));
  EXPECT_TRUE(log.texts.empty());
  EXPECT_TRUE(MarkerWritten());
  EXPECT_EQ(kRecord, GetFile("AutoCAD/support/ACAD.RX"));
  EXPECT_EQ("arx", GetFile("AutoCAD/support/quillmark.arx"));
}

TEST_F(Installation, RegistryRouteWritesTheMarkerUnderTheReleaseKeyOnly) {
  // CurVer is not set, so the folder comes from this product key's AcadLocation.
  const char product[] = "Software\\Autodesk\\AutoCAD\\R16.0\\ACAD-201:409";
  SimRegSetString(HKEY_LOCAL_MACHINE, product, "AcadLocation", "C:\\AutoCAD");
  EXPECT_TRUE(RunInstallation("c:\\", WarnLog::Record, &log));
  EXPECT_TRUE(MarkerWritten());
  EXPECT_FALSE(SimRegGetValue(HKEY_LOCAL_MACHINE, product, "QuilMrk", nullptr, nullptr));
  EXPECT_EQ(kRecord, GetFile("AutoCAD/support/ACAD.RX"));
}

TEST_F(Installation, NoAutoCadAbandonsBeforeWritingAnything) {
  for (int answer : {1, 0}) {
    // A new log drops the last round's text but also resets the answer to 1, so the answer is set
    // afterwards.
    log = WarnLog();
    log.answer = answer;
    EXPECT_FALSE(RunInstallation("", WarnLog::Record, &log));
    ASSERT_EQ(1u, log.texts.size());
    EXPECT_EQ("Not find AutoCAD2004!", log.texts[0]);
    EXPECT_FALSE(MarkerWritten());
    EXPECT_FALSE(Exists("AutoCAD/support/ACAD.RX"));
    EXPECT_FALSE(Exists("AutoCAD/support/quillmark.arx"));
  }
}

TEST_F(Installation, MissingSupportFolderIsReportedNotCalledSuccess) {
  // A given folder is not checked for existence, so the marker is written before the load list
  // fails.
  EXPECT_FALSE(RunInstallation("C:\\NoAcad\\", WarnLog::Record, &log));
  ASSERT_EQ(1u, log.texts.size());
  EXPECT_EQ("Not find ACAD.RX!", log.texts[0]);
  EXPECT_TRUE(MarkerWritten());
}

TEST_F(Installation, FailedWriteAbandonsWithTheMarkerKept) {
  SimFailCall("WriteFile", "ACAD.RX");
  EXPECT_FALSE(RunInstallation("C:\\AutoCAD\\", WarnLog::Record, &log));
  ASSERT_EQ(1u, log.texts.size());
  EXPECT_EQ("Not find ACAD.RX!", log.texts[0]);
  EXPECT_TRUE(MarkerWritten());
  EXPECT_FALSE(Exists("AutoCAD/support/quillmark.arx"));
}

// Differs from an abandoned run by the answer 0, which MessageBox returns when it cannot show the
// box.
TEST_F(Installation, UnshownLoadListWarningStillCopies) {
  SimShortWrite("ACAD.RX", 3);
  log.answer = 0;
  EXPECT_TRUE(RunInstallation("C:\\AutoCAD\\", WarnLog::Record, &log));
  ASSERT_EQ(1u, log.texts.size());
  EXPECT_EQ("Not find ACAD.RX!", log.texts[0]);
  EXPECT_EQ("arx", GetFile("AutoCAD/support/quillmark.arx"));
}

TEST_F(Installation, FailedCopiesAreListedAndAbandon) {
  PutFile("addin/readme.txt", "r");
  MakeFolder("addin/sub");
  // Armed once, yet both rounds below expect the failures, so the faults must outlast the first
  // run.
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

TEST_F(Installation, MarkerThatCannotBeWrittenIsPassedOver) {
  SimRegDenyAccess(HKEY_LOCAL_MACHINE, ReleaseKey(), KEY_SET_VALUE);
  EXPECT_TRUE(RunInstallation("C:\\AutoCAD\\", WarnLog::Record, &log));
  EXPECT_TRUE(log.texts.empty());
  EXPECT_FALSE(MarkerWritten());
}

// Each name brings its own line feed in front, so the text never ends in one.
TEST(CopyFailureText, OneNamePerLine) {
  CStringArray names;
  EXPECT_STREQ("Could not copy:", CopyFailureText(names));
  names.Add("a.arx");
  names.Add("b c.dll");
  EXPECT_STREQ("Could not copy:\na.arx\nb c.dll", CopyFailureText(names));
}

}  // namespace
