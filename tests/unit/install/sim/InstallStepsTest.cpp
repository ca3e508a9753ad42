// The installation steps where the stand-in must fail a call, deny a key or
// set DOS attributes; on real files and keys: InstallStepsOnDiskTest.cpp.
#include <string>

#include "install/FolderCopy.h"
#include "install/LoadList.h"
#include "install/MachineString.h"
#include "tests/unit/install/sim/InstallFixture.h"

namespace {

const char kSupport[] = "C:\\AutoCAD\\\\support\\";  // as the search route builds it
const std::string kRecord("\nquillmark.arx\n");

class MarkerSim : public InstallFixture {};

TEST_F(MarkerSim, PassesOverAKeyThatMayNotBeWrittenOrIsMissing) {
  SimRegCreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
  SimRegDenyAccess(HKEY_LOCAL_MACHINE, ReleaseKey(), KEY_SET_VALUE);
  WriteMachineString(ReleaseKey(), "QuilMrk", "101");
  EXPECT_FALSE(SimRegGetValue(HKEY_LOCAL_MACHINE, ReleaseKey(), "QuilMrk", nullptr, nullptr));

  WriteMachineString("Software\\Missing", "QuilMrk", "101");
  EXPECT_FALSE(SimRegKeyExists(HKEY_LOCAL_MACHINE, "Software\\Missing"));
}

TEST_F(MarkerSim, KeyClosedWhenTheValueCannotBeSet) {
  SimRegCreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
  SimFailCall("RegSetValueExA");
  WriteMachineString(ReleaseKey(), "QuilMrk", "101");
  EXPECT_FALSE(SimRegGetValue(HKEY_LOCAL_MACHINE, ReleaseKey(), "QuilMrk", nullptr, nullptr));
  EXPECT_EQ(0, SimOpenRegistryKeys());
}

class LoadListSim : public InstallFixture {};

TEST_F(LoadListSim, CreatedWithExactlyTheRecord) {
  ASSERT_TRUE(AppendToLoadList(kSupport));
  EXPECT_EQ(kRecord, GetFile("AutoCAD/support/ACAD.RX"));
}

TEST_F(LoadListSim, EachInstallationAddsARecord) {
  ASSERT_TRUE(AppendToLoadList(kSupport));
  ASSERT_TRUE(AppendToLoadList(kSupport));
  EXPECT_EQ(kRecord + kRecord, GetFile("AutoCAD/support/ACAD.RX"));
}

TEST_F(LoadListSim, MissingSupportFolderFails) {
  EXPECT_FALSE(AppendToLoadList("C:\\NoAcad\\support\\"));
  EXPECT_FALSE(Exists("NoAcad"));
}

struct LoadListFault {
  const char* call;
  bool shortWrite;
  std::string after;  // ACAD.RX afterwards, starting from "x.arx"
};

class LoadListFaults : public InstallFixture,
                       public ::testing::WithParamInterface<LoadListFault> {};

TEST_P(LoadListFaults, FailAndCloseTheFile) {
  const LoadListFault& f = GetParam();
  PutFile("AutoCAD/support/ACAD.RX", "x.arx");
  if (f.shortWrite)
    SimShortWrite("ACAD.RX", 14);
  else
    SimFailCall(f.call, "ACAD.RX");
  EXPECT_FALSE(AppendToLoadList(kSupport)) << f.call;
  EXPECT_EQ(f.after, GetFile("AutoCAD/support/ACAD.RX")) << f.call;
  // The fixture checks the handle was closed.
}

INSTANTIATE_TEST_SUITE_P(Rows, LoadListFaults,
                         ::testing::Values(LoadListFault{"CreateFileA", false, "x.arx"},
                                           LoadListFault{"SetFilePointer", false, "x.arx"},
                                           LoadListFault{"WriteFile", false, "x.arx"},
                                           // The part written is cut off again.
                                           LoadListFault{"WriteFile", true, "x.arx"}));

class FolderCopySim : public InstallFixture {};

TEST_F(FolderCopySim, CopiesEveryFileAndNoFolder) {
  PutFile("addin/quillmark.arx", "arx");
  PutFile("addin/QuillmarkSetup.exe", "exe");
  PutFile("addin/locked.txt", "ro");
  ASSERT_TRUE(SimSetDosAttributes("C:\\addin\\locked.txt",
                                  FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  PutFile("addin/ACAD.RX", "theirs");
  MakeFolder("addin/sub");
  PutFile("addin/sub/inner.txt", "inner");
  PutFile("AutoCAD/support/ACAD.RX", "mine");
  PutFile("AutoCAD/support/quillmark.arx", "old");

  CStringArray failed = CopyCurrentFolder(kSupport);
  EXPECT_EQ(0, failed.GetSize());
  EXPECT_EQ("arx", GetFile("AutoCAD/support/quillmark.arx"));
  EXPECT_EQ("exe", GetFile("AutoCAD/support/QuillmarkSetup.exe"));
  EXPECT_EQ("ro", GetFile("AutoCAD/support/locked.txt"));
  EXPECT_EQ("theirs", GetFile("AutoCAD/support/ACAD.RX"));
  EXPECT_FALSE(Exists("AutoCAD/support/sub"));
  EXPECT_FALSE(Exists("AutoCAD/support/inner.txt"));
}

TEST_F(FolderCopySim, NamesTheFilesThatFailedAndGoesOn) {
  PutFile("addin/a.txt", "a");
  PutFile("addin/quillmark.arx", "arx");
  PutFile("addin/z.txt", "z");
  MakeFolder("addin/sub");
  SimFailCall("CopyFileA", "quillmark.arx", 1, -1, ERROR_SHARING_VIOLATION);
  CStringArray failed = CopyCurrentFolder(kSupport);
  ASSERT_EQ(1, failed.GetSize());
  EXPECT_STREQ("quillmark.arx", failed[0]);
  EXPECT_EQ("a", GetFile("AutoCAD/support/a.txt"));
  EXPECT_EQ("z", GetFile("AutoCAD/support/z.txt"));
}

// Making the copy writable is a courtesy to the next run: if it cannot be
// done, the file is still in place and the installation goes on.
TEST_F(FolderCopySim, ACopyThatStaysReadOnlyIsNoFailure) {
  PutFile("addin/quillmark.arx", "arx");
  ASSERT_TRUE(SetFileAttributesA("C:\\addin\\quillmark.arx", FILE_ATTRIBUTE_READONLY));
  SimFailCall("SetFileAttributesA", "support", 1, -1);
  EXPECT_EQ(0, CopyCurrentFolder(kSupport).GetSize());
  EXPECT_EQ("arx", GetFile("AutoCAD/support/quillmark.arx"));
  EXPECT_NE(0u,
            GetFileAttributesA("C:\\AutoCAD\\support\\quillmark.arx") & FILE_ATTRIBUTE_READONLY);
}

// Windows refuses an ANSI path of MAX_PATH characters or more, Wine takes
// it: the program refuses it itself, so the result is the same everywhere.
TEST_F(FolderCopySim, TargetPathPastTheLimitIsNamedAndNotTried) {
  // "C:\" + 240 + "\support\" is 252 characters; "ab.txt" makes 258,
  // "abcd.txt" 260.
  const std::string deep(240, 'd');
  MakeFolder(deep + "/support");
  const CString support = CString("C:\\") + deep.c_str() + "\\support\\";
  ASSERT_EQ(252, support.GetLength());
  PutFile("addin/ab.txt", "fits");
  PutFile("addin/abcd.txt", "too long");
  MakeFolder("addin/abcdefgh");  // a folder past the limit says nothing
  CStringArray failed = CopyCurrentFolder(support);
  ASSERT_EQ(1, failed.GetSize());
  EXPECT_STREQ("abcd.txt", failed[0]);
  EXPECT_EQ("fits", GetFile(deep + "/support/ab.txt"));
  EXPECT_FALSE(Exists(deep + "/support/abcd.txt"));

  // The same at the source end: a current folder deep enough that a name
  // in it passes the limit.
  const std::string addin(250, 'e');
  MakeFolder(addin);
  PutFile(addin + "/a.txt", "fits");  // 3 + 250 + 1 + 5 = 259
  PutFile(addin + "/abc.txt", "too long");
  MakeFolder(addin + "/abcdefgh");  // nor at this end
  ASSERT_TRUE(SimSetCurrentDirectory((std::string("C:\\") + addin).c_str()));
  failed = CopyCurrentFolder(kSupport);
  ASSERT_EQ(1, failed.GetSize());
  EXPECT_STREQ("abc.txt", failed[0]);
  EXPECT_EQ("fits", GetFile("AutoCAD/support/a.txt"));
  EXPECT_FALSE(Exists("AutoCAD/support/abc.txt"));
}

}  // namespace
