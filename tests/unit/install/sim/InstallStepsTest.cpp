#include <string>

#include "install/FolderCopy.h"
#include "install/LoadList.h"
#include "install/MachineString.h"
#include "tests/unit/install/sim/InstallFixture.h"

namespace {

const char kSupport[] = "C:\\AutoCAD\\\\support\\";  // as the search route builds it
const std::string kRecord("\nquillmark.arx\n");

class Marker : public InstallFixture {};

TEST_F(Marker, WritesRegSzWithItsNul) {
  SimRegCreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
  WriteMachineString(ReleaseKey(), "QuilMrk", "101");
  DWORD type = REG_NONE;
  std::string bytes;
  ASSERT_TRUE(SimRegGetValue(HKEY_LOCAL_MACHINE, ReleaseKey(), "QuilMrk", &type, &bytes));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(std::string("101\0", 4), bytes);
}

TEST_F(Marker, PassesOverAKeyThatMayNotBeWrittenOrIsMissing) {
  SimRegCreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
  SimRegDenyAccess(HKEY_LOCAL_MACHINE, ReleaseKey(), KEY_SET_VALUE);
  WriteMachineString(ReleaseKey(), "QuilMrk", "101");
  EXPECT_FALSE(SimRegGetValue(HKEY_LOCAL_MACHINE, ReleaseKey(), "QuilMrk", nullptr, nullptr));

  WriteMachineString("Software\\Missing", "QuilMrk", "101");
  EXPECT_FALSE(SimRegKeyExists(HKEY_LOCAL_MACHINE, "Software\\Missing"));
}

TEST_F(Marker, KeyClosedWhenTheValueCannotBeSet) {
  SimRegCreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
  SimFailCall("RegSetValueExA");
  WriteMachineString(ReleaseKey(), "QuilMrk", "101");
  EXPECT_EQ(1, SimCallCount("RegSetValueExA"));
}

class LoadList : public InstallFixture {};

TEST_F(LoadList, CreatedWithExactlyTheRecord) {
  ASSERT_TRUE(AppendToLoadList(kSupport));
  EXPECT_EQ(kRecord, GetFile("AutoCAD/support/ACAD.RX"));
}

TEST_F(LoadList, ExistingContentKeptByteForByte) {
  const std::string lastLines[] = {"acad.arx\r\nother.arx", "acad.arx\r\nother.arx\r\n",
                                   std::string("bin\0ary\n", 8)};
  for (const std::string& before : lastLines) {
    PutFile("AutoCAD/support/ACAD.RX", before);
    ASSERT_TRUE(AppendToLoadList(kSupport));
    EXPECT_EQ(before + kRecord, GetFile("AutoCAD/support/ACAD.RX"));
  }
}

TEST_F(LoadList, EachInstallationAddsARecord) {
  ASSERT_TRUE(AppendToLoadList(kSupport));
  ASSERT_TRUE(AppendToLoadList(kSupport));
  EXPECT_EQ(kRecord + kRecord, GetFile("AutoCAD/support/ACAD.RX"));
}

TEST_F(LoadList, MissingSupportFolderFails) {
  EXPECT_FALSE(AppendToLoadList("C:\\NoAcad\\support\\"));
  EXPECT_FALSE(Exists("NoAcad"));
}

TEST_F(LoadList, PathLongerThanTheFileCallsTakeIsNotTried) {
  // 251 + "ACAD.RX" = 258 characters still fits; 253 would make 260.
  CString fits = CString("C:\\") + CString('x', 248);
  EXPECT_FALSE(AppendToLoadList(fits + "xx"));
  EXPECT_EQ(0, SimCallCount("CreateFileA"));
  AppendToLoadList(fits);
  EXPECT_EQ(1, SimCallCount("CreateFileA"));
}

struct LoadListFault {
  const char* call;
  bool shortWrite;
  std::string after;  // ACAD.RX afterwards, starting from "x.arx"
};

class LoadListFaults : public InstallFixture, public ::testing::WithParamInterface<LoadListFault> {};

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

INSTANTIATE_TEST_SUITE_P(
    Rows, LoadListFaults,
    ::testing::Values(LoadListFault{"CreateFileA", false, "x.arx"},
                      LoadListFault{"SetFilePointer", false, "x.arx"},
                      LoadListFault{"WriteFile", false, "x.arx"},
                      // The part written is cut off again.
                      LoadListFault{"WriteFile", true, "x.arx"}));

TEST_F(LoadList, FileHeldOpenElsewhereFails) {
  PutFile("AutoCAD/support/ACAD.RX", "x.arx");
  HANDLE other = CreateFileA("C:\\AutoCAD\\support\\ACAD.RX", GENERIC_READ, 0, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, other);
  EXPECT_FALSE(AppendToLoadList(kSupport));
  CloseHandle(other);
  EXPECT_EQ("x.arx", GetFile("AutoCAD/support/ACAD.RX"));
}

class FolderCopy : public InstallFixture {};

TEST_F(FolderCopy, CopiesEveryFileAndNoFolder) {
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

TEST_F(FolderCopy, OnlyDotsCopiesNothing) {
  EXPECT_EQ(0, CopyCurrentFolder(kSupport).GetSize());
  EXPECT_TRUE(std::filesystem::is_empty(Posix("AutoCAD/support")));
}

TEST_F(FolderCopy, NamesTheFilesThatFailedAndGoesOn) {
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

TEST_F(FolderCopy, MissingSupportFolderFailsEveryFile) {
  PutFile("addin/a.txt", "a");
  PutFile("addin/b.txt", "b");
  EXPECT_EQ(2, CopyCurrentFolder("C:\\NoAcad\\support\\").GetSize());
}

}  // namespace
