// The file steps of the installation against real files: Wine's in the
// Windows build, the stand-in's natively.
#include <gtest/gtest.h>

#include <string>

#include "TestDrive.h"
#include "install/FolderCopy.h"
#include "install/Installation.h"
#include "install/LoadList.h"
#include "platform/framework/Handle.h"

namespace {

const std::string kRecord("\nquillmark.arx\n");

class InstallFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().IsEmpty());
    ASSERT_TRUE(dir.MakeFolder("AutoCAD"));
    ASSERT_TRUE(dir.MakeFolder("AutoCAD\\support"));
    ASSERT_TRUE(dir.MakeFolder("addin"));
    support = dir.Path() + "AutoCAD\\\\support\\";
  }
  CTestFolder dir;
  CString support;
};

TEST_F(InstallFiles, LoadListCreatedThenAppended) {
  ASSERT_TRUE(AppendToLoadList(support));
  EXPECT_EQ(kRecord, dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
  ASSERT_TRUE(AppendToLoadList(support));
  EXPECT_EQ(kRecord + kRecord, dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
}

TEST_F(InstallFiles, LoadListKeepsWhatIsThere) {
  for (const std::string before : {"acad.arx", "acad.arx\r\n"}) {
    ASSERT_TRUE(dir.WriteFile("AutoCAD\\support\\ACAD.RX", before));
    ASSERT_TRUE(AppendToLoadList(support));
    EXPECT_EQ(before + kRecord, dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
  }
}

TEST_F(InstallFiles, LoadListInAMissingFolderFails) {
  EXPECT_FALSE(AppendToLoadList(dir.Path() + "NoAcad\\support\\"));
  EXPECT_FALSE(dir.Exists("NoAcad"));
}

// ACAD.RX is opened with no sharing at all: even a reader that lets others
// read and write keeps the append out, and the file stays as it was.
TEST_F(InstallFiles, LoadListHeldOpenBySharingReaderIsLeftAlone) {
  ASSERT_TRUE(dir.WriteFile("AutoCAD\\support\\ACAD.RX", "acad.arx\n"));
  {
    CHandle reader(::CreateFileA(support + "ACAD.RX", GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(reader.IsValid());
    EXPECT_FALSE(AppendToLoadList(support));
  }
  EXPECT_EQ("acad.arx\n", dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
}

TEST_F(InstallFiles, CopiesFilesNotFolders) {
  ASSERT_TRUE(dir.WriteFile("addin\\quillmark.arx", "arx"));
  ASSERT_TRUE(dir.WriteFile("addin\\ACAD.RX", "theirs"));
  ASSERT_TRUE(dir.WriteFile("addin\\locked.txt", "ro"));
  ASSERT_TRUE(::SetFileAttributesA(dir.Path() + "addin\\locked.txt", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(dir.MakeFolder("addin\\sub"));
  ASSERT_TRUE(dir.WriteFile("addin\\sub\\inner.txt", "inner"));
  ASSERT_TRUE(dir.WriteFile("AutoCAD\\support\\ACAD.RX", "mine"));

  CTestCurrentDirectory cwd(dir.Path() + "addin");
  ASSERT_TRUE(cwd.IsSet());
  EXPECT_EQ(0, CopyCurrentFolder(support).GetSize());
  EXPECT_EQ("arx", dir.ReadFile("AutoCAD\\support\\quillmark.arx"));
  EXPECT_EQ("theirs", dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
  EXPECT_EQ("ro", dir.ReadFile("AutoCAD\\support\\locked.txt"));
  EXPECT_FALSE(dir.Exists("AutoCAD\\support\\sub"));
  EXPECT_FALSE(dir.Exists("AutoCAD\\support\\inner.txt"));
  // The read-only source gives a copy the next installation can replace.
  const DWORD attributes = ::GetFileAttributesA(support + "locked.txt");
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes);
  EXPECT_EQ(0u, attributes & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(0, CopyCurrentFolder(support).GetSize());
  EXPECT_EQ("ro", dir.ReadFile("AutoCAD\\support\\locked.txt"));
}

// Wine copies to a target longer than MAX_PATH characters, and both Wine and
// the stand-in take names of MAX_PATH characters at either end: the copy
// keeps to MAX_PATH - 1 itself, so it behaves as on every Windows.
TEST_F(InstallFiles, PathsPastTheLimitAreNamedAndNotCopied) {
  ASSERT_TRUE(dir.WriteFile("addin\\ab.txt", "fits"));
  ASSERT_TRUE(dir.WriteFile("addin\\abc.txt", "one past"));
  // A support folder that leaves room for a name of six characters.
  const int room = MAX_PATH - 1 - dir.Path().GetLength();
  const std::string deep(room - 15, 'd');  // "\support\" and six
  ASSERT_TRUE(dir.MakeFolderAnyLength(deep));
  ASSERT_TRUE(dir.MakeFolderAnyLength(deep + "\\support"));
  const CString longSupport = dir.Path() + deep.c_str() + "\\support\\";
  ASSERT_EQ(MAX_PATH - 1, (longSupport + "ab.txt").GetLength());
  {
    CTestCurrentDirectory cwd(dir.Path() + "addin");
    ASSERT_TRUE(cwd.IsSet());
    const CStringArray failed = CopyCurrentFolder(longSupport);
    ASSERT_EQ(1, failed.GetSize());
    EXPECT_STREQ("abc.txt", failed[0]);
  }
  EXPECT_TRUE(dir.ExistsAnyLength(deep + "\\support\\ab.txt"));
  EXPECT_FALSE(dir.ExistsAnyLength(deep + "\\support\\abc.txt"));

  // The same at the source end: a current folder deep enough that a name in
  // it passes the limit, though the name itself is short.
  const std::string addin = deep + "\\" + std::string(8, 'e');  // six left again
  ASSERT_TRUE(dir.MakeFolderAnyLength(addin));
  ASSERT_TRUE(dir.WriteFileAnyLength(addin + "\\a.txt", "fits"));
  ASSERT_TRUE(dir.WriteFileAnyLength(addin + "\\ab.txt", "one past"));
  ASSERT_EQ(MAX_PATH - 1, (dir.Path() + addin.c_str() + "\\a.txt").GetLength());
  CTestCurrentDirectory cwd(dir.Path() + addin.c_str());
  ASSERT_TRUE(cwd.IsSet());
  const CStringArray failed = CopyCurrentFolder(support);
  ASSERT_EQ(1, failed.GetSize());
  EXPECT_STREQ("ab.txt", failed[0]);
  EXPECT_EQ("fits", dir.ReadFile("AutoCAD\\support\\a.txt"));
  EXPECT_FALSE(dir.Exists("AutoCAD\\support\\ab.txt"));
}

// AutoCAD holding the add-in open is the usual reason a copy fails.
TEST_F(InstallFiles, FileHeldOpenIsReportedAndAbandons) {
  ASSERT_TRUE(dir.WriteFile("addin\\quillmark.arx", "arx"));
  ASSERT_TRUE(dir.WriteFile("addin\\readme.txt", "r"));
  CTestCurrentDirectory cwd(dir.Path() + "addin");
  ASSERT_TRUE(cwd.IsSet());
  CHandle held(::CreateFileA(dir.Path() + "addin\\quillmark.arx", GENERIC_READ, 0, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held.IsValid());

  struct Log {
    std::string texts;
    static int Record(LPCTSTR text, void* user) {
      static_cast<Log*>(user)->texts += std::string(text) + "|";
      return 1;  // IDOK
    }
  } log;
  EXPECT_FALSE(RunInstallation(dir.Path() + "AutoCAD\\", Log::Record, &log));
  EXPECT_EQ("Could not copy:\nquillmark.arx|", log.texts);
  EXPECT_EQ("r", dir.ReadFile("AutoCAD\\support\\readme.txt"));
  EXPECT_EQ(kRecord, dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
}

}  // namespace
