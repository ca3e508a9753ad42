#include <functional>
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

// A user who never saw the warning is not shown the done page either: the
// install ends as when the box was answered.
TEST_F(Installation, UnshownLoadListWarningStillAbandons) {
  SimShortWrite("ACAD.RX", 3);
  log.answer = 0;
  EXPECT_FALSE(RunInstallation("C:\\AutoCAD\\", WarnLog::Record, &log));
  ASSERT_EQ(1u, log.texts.size());
  EXPECT_EQ("Not find ACAD.RX!", log.texts[0]);
  EXPECT_FALSE(Exists("AutoCAD/support/quillmark.arx"));
}

TEST_F(Installation, ACopyThatFailsOnceBegunIsNamedWithTheSystemsReason) {
  PutFile("addin/readme.txt", "r");
  SimFailCall("CopyFileA", "quillmark.arx", 1, -1, ERROR_DISK_FULL);
  EXPECT_FALSE(RunInstallation("C:\\AutoCAD\\", WarnLog::Record, &log));
  ASSERT_EQ(1u, log.texts.size());
  EXPECT_EQ(
      "Could not copy quillmark.arx:\nThere is not enough space on the disk.\n\n"
      "The add-in is not completely installed.",
      log.texts[0]);
  EXPECT_TRUE(MarkerWritten());
  EXPECT_EQ(kRecord, GetFile("AutoCAD/support/ACAD.RX"));
}

// What the check before the first write finds, where only an injected
// fault shows it (a held file and a missing add-in are the portable
// tests'): the box it gives, and that nothing at all was written.
struct Refusal {
  const char* what;
  std::function<void()> arm;
  std::string text;
};

class InstallationRefused : public Installation, public ::testing::WithParamInterface<Refusal> {};

TEST_P(InstallationRefused, BeforeAnythingIsWritten) {
  PutFile("AutoCAD/support/quillmark.arx", "old");
  PutFile("addin/readme.txt", "r");
  GetParam().arm();
  EXPECT_FALSE(RunInstallation("C:\\AutoCAD\\", WarnLog::Record, &log));
  ASSERT_EQ(1u, log.texts.size());
  EXPECT_EQ(GetParam().text, log.texts[0]);
  EXPECT_FALSE(MarkerWritten());
  EXPECT_FALSE(Exists("AutoCAD/support/ACAD.RX"));
  EXPECT_FALSE(Exists("AutoCAD/support/readme.txt"));
}

const char kInUseText[] =
    "quillmark.arx is in use by another program, so it cannot be replaced.\n\n"
    "Close AutoCAD, then press \"Install It\" again.";

INSTANTIATE_TEST_SUITE_P(
    Rows, InstallationRefused,
    ::testing::Values(
        Refusal{"LockViolation",
                [] { SimFailCall("CreateFileA", "quillmark.arx", 1, 1, ERROR_LOCK_VIOLATION); },
                kInUseText},
        Refusal{"AccessDenied",
                [] { SimFailCall("CreateFileA", "quillmark.arx", 1, 1, ERROR_ACCESS_DENIED); },
                "The setup cannot install quillmark.arx:\nAccess is denied.\n\n"
                "Nothing has been installed."},
        Refusal{"NoSystemText",
                [] {
                  SimFailCall("CreateFileA", "quillmark.arx", 1, 1, ERROR_ACCESS_DENIED);
                  SimFailCall("FormatMessageA");
                },
                "The setup cannot install quillmark.arx:\nError 5.\n\nNothing has been installed."},
        Refusal{"ListingBroke",
                [] { SimFailCall("FindNextFileA", nullptr, 1, 1, ERROR_ACCESS_DENIED); },
                "The setup cannot read the files of its folder:\nAccess is denied.\n\n"
                "Nothing has been installed."}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return i.param.what; });

TEST_F(Installation, MarkerThatCannotBeWrittenIsPassedOver) {
  SimRegDenyAccess(HKEY_LOCAL_MACHINE, ReleaseKey(), KEY_SET_VALUE);
  EXPECT_TRUE(RunInstallation("C:\\AutoCAD\\", WarnLog::Record, &log));
  EXPECT_TRUE(log.texts.empty());
  EXPECT_FALSE(MarkerWritten());
}

}  // namespace
