#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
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
  EXPECT_FALSE(SimRegGetValue(HKEY_LOCAL_MACHINE, ReleaseKey(), "QuilMrk", nullptr, nullptr));
  EXPECT_EQ(0, SimOpenRegistryKeys());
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
  // 251 + "ACAD.RX" = 258 characters still fits; 253 would make 260. Both
  // folders exist, so only the program's own limit keeps the file away.
  const std::string name(248, 'x');
  MakeFolder(name + "xx");
  MakeFolder(name);
  const CString fits = CString("C:\\") + name.c_str() + "\\";
  EXPECT_FALSE(AppendToLoadList(CString("C:\\") + name.c_str() + "xx\\"));
  EXPECT_FALSE(Exists(name + "xx/ACAD.RX"));
  EXPECT_TRUE(AppendToLoadList(fits));
  EXPECT_EQ(kRecord, GetFile(name + "/ACAD.RX"));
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

// A load list of any length is appended to at its end and, after a short
// write, cut back to it: past 2 GB, past 4 GB, and at an end whose low part
// is 0xFFFFFFFF, a position that looks like SetFilePointer's failure. The
// files are sparse: nothing but the record is written.
TEST_F(LoadList, LongFilesAreAppendedToAndCutBackAtTheirEnd) {
  const char kPath[] = "AutoCAD/support/ACAD.RX";
  for (const uint64_t size : {0x80000003ull, 0xFFFFFFFFull, 0x100000003ull}) {
    for (const bool shortWrite : {false, true}) {
      SCOPED_TRACE(std::to_string(size) + (shortWrite ? " bytes, short write" : " bytes"));
      PutFile(kPath, "acad.arx\n");
      ASSERT_EQ(0, truncate(Posix(kPath).c_str(), static_cast<off_t>(size)));
      if (shortWrite) SimShortWrite("ACAD.RX", 14);
      EXPECT_EQ(!shortWrite, AppendToLoadList(kSupport) != FALSE);
      EXPECT_EQ(shortWrite ? size : size + kRecord.size(),
                std::filesystem::file_size(Posix(kPath)));
      std::ifstream in(Posix(kPath), std::ios::binary);
      in.seekg(static_cast<std::streamoff>(size - 1));
      std::string tail(kRecord.size() + 1, '?');
      in.read(&tail[0], static_cast<std::streamsize>(tail.size()));
      tail.resize(static_cast<size_t>(in.gcount()));
      EXPECT_EQ(shortWrite ? std::string(1, '\0') : '\0' + kRecord, tail);
      std::filesystem::remove(Posix(kPath));
    }
  }
}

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

// Read-only media give read-only copies, which CopyFileA would refuse to
// replace at the next installation from the same media.
TEST_F(FolderCopy, ReadOnlySourcesLeaveWritableCopiesThatTheNextRunReplaces) {
  PutFile("addin/quillmark.arx", "arx 1");
  PutFile("addin/readme.txt", "readme");
  for (const char* name : {"C:\\addin\\quillmark.arx", "C:\\addin\\readme.txt"})
    ASSERT_TRUE(SetFileAttributesA(name, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  // Read-only in the support folder, but not written by the installation.
  PutFile("AutoCAD/support/theirs.txt", "theirs");
  ASSERT_TRUE(SetFileAttributesA("C:\\AutoCAD\\support\\theirs.txt", FILE_ATTRIBUTE_READONLY));

  ASSERT_EQ(0, CopyCurrentFolder(kSupport).GetSize());
  for (const char* copy :
       {"C:\\AutoCAD\\support\\quillmark.arx", "C:\\AutoCAD\\support\\readme.txt"}) {
    const DWORD attributes = GetFileAttributesA(copy);
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes) << copy;
    EXPECT_EQ(0u, attributes & FILE_ATTRIBUTE_READONLY) << copy;
    EXPECT_NE(0u, attributes & FILE_ATTRIBUTE_ARCHIVE) << copy;  // the other bits stay
  }
  EXPECT_NE(0u, GetFileAttributesA("C:\\AutoCAD\\support\\theirs.txt") & FILE_ATTRIBUTE_READONLY);

  // The same media once more, now with a newer add-in.
  ASSERT_TRUE(SetFileAttributesA("C:\\addin\\quillmark.arx", FILE_ATTRIBUTE_NORMAL));
  PutFile("addin/quillmark.arx", "arx 2");
  ASSERT_TRUE(SetFileAttributesA("C:\\addin\\quillmark.arx", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(0, CopyCurrentFolder(kSupport).GetSize());
  EXPECT_EQ("arx 2", GetFile("AutoCAD/support/quillmark.arx"));
}

TEST_F(FolderCopy, AReadOnlyTargetItDidNotWriteIsRefusedAndLeftAlone) {
  PutFile("addin/quillmark.arx", "new");
  PutFile("AutoCAD/support/quillmark.arx", "old");
  ASSERT_TRUE(SetFileAttributesA("C:\\AutoCAD\\support\\quillmark.arx", FILE_ATTRIBUTE_READONLY));
  CStringArray failed = CopyCurrentFolder(kSupport);
  ASSERT_EQ(1, failed.GetSize());
  EXPECT_STREQ("quillmark.arx", failed[0]);
  EXPECT_EQ("old", GetFile("AutoCAD/support/quillmark.arx"));
  EXPECT_NE(0u,
            GetFileAttributesA("C:\\AutoCAD\\support\\quillmark.arx") & FILE_ATTRIBUTE_READONLY);
}

// Making the copy writable is a courtesy to the next run: if it cannot be
// done, the file is still in place and the installation goes on.
TEST_F(FolderCopy, ACopyThatStaysReadOnlyIsNoFailure) {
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
TEST_F(FolderCopy, TargetPathPastTheLimitIsNamedAndNotTried) {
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

TEST_F(FolderCopy, MissingSupportFolderFailsEveryFile) {
  PutFile("addin/a.txt", "a");
  PutFile("addin/b.txt", "b");
  EXPECT_EQ(2, CopyCurrentFolder("C:\\NoAcad\\support\\").GetSize());
}

}  // namespace
