// FindFirstFileA, FindFirstFileExA and FindNextFileA as the walk and the
// copy use them: the dots, the attributes and sizes an entry reports, why
// a listing fails, the folders-only form, and entries whose full paths
// pass MAX_PATH.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Listing.h"
#include "TestDrive.h"
#include "TestPlatform.h"

namespace {

class ListingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.Path().IsEmpty()); }
  void TearDown() override { ResetPlatform(); }
  CTestFolder dir;
};

// The order is the file system's own; only the dots have their place.
TEST_F(ListingTest, DotsFirstThenEveryEntryOnce) {
  ASSERT_TRUE(dir.MakeFolder("dir"));
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "f" + std::to_string(i);
    ASSERT_TRUE(dir.WriteFile(("dir\\" + name).c_str(), ""));
    expected.push_back(name);
  }
  std::vector<std::string> names = Names(List(dir.Path() + "dir\\*.*"));
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(".", names[0]);
  EXPECT_EQ("..", names[1]);
  names.erase(names.begin(), names.begin() + 2);
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, names);
}

TEST_F(ListingTest, DriveRootHasNoDots) {
  const std::vector<std::string> names = Names(List("C:\\*.*"));
  EXPECT_FALSE(names.empty());
  EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), "."));
  EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), ".."));
}

TEST_F(ListingTest, AttributesAsListedAndAsAsked) {
  ASSERT_TRUE(dir.MakeFolder("dir"));
  ASSERT_TRUE(dir.MakeFolder("dir\\sub"));
  const struct {
    const char* name;
    DWORD set;  // through SetFileAttributesA; 0 leaves the file as written
    DWORD listed;
  } files[] = {
      {"plain.txt", 0, FILE_ATTRIBUTE_ARCHIVE},
      {".hidden", 0, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN},  // as Wine lists dot-files
      {"ro.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE,
       FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
      {"system.txt", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE,
       FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
      {"hidden.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE,
       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
  };
  for (const auto& f : files) {
    const CString rel = CString("dir\\") + f.name;
    ASSERT_TRUE(dir.WriteFile(rel, "12345"));
    if (f.set) {
      ASSERT_TRUE(SetFileAttributesA(dir.Path() + rel, f.set)) << f.name;
    }
  }
  const std::vector<Entry> entries = List(dir.Path() + "dir\\*");
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY), AttrsOf(entries, "sub"));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY), AttrsOf(entries, "."));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY), AttrsOf(entries, ".."));
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.listed, AttrsOf(entries, f.name));
    // GetFileAttributesA says the same, whatever the case of the name.
    CString upper = f.name;
    upper.MakeUpper();
    EXPECT_EQ(f.listed, GetFileAttributesA(dir.Path() + "dir\\" + upper));
  }
  SetFileAttributesA(dir.Path() + "dir\\ro.txt", FILE_ATTRIBUTE_NORMAL);
}

// Windows clears the archive attribute when asked; Wine keeps it on every
// file (docs/platform-differences.md).
TEST_F(ListingTest, ArchiveAttributeClearedExceptOnWine) {
  ASSERT_TRUE(dir.WriteFile("f.txt", ""));
  ASSERT_TRUE(SetFileAttributesA(dir.Path() + "f.txt", FILE_ATTRIBUTE_NORMAL));
  const DWORD expected = OnWine() ? FILE_ATTRIBUTE_ARCHIVE : FILE_ATTRIBUTE_NORMAL;
  EXPECT_EQ(expected, GetFileAttributesA(dir.Path() + "f.txt"));
  EXPECT_EQ(expected, AttrsOf(List(dir.Path() + "*.txt"), "f.txt"));
}

TEST_F(ListingTest, SizesAndTimes) {
  // Past 32 bits, made by moving the end (sparse where the file system can).
  HANDLE h = CreateFileA(dir.Path() + "f.bin", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  LONG high = 1;
  EXPECT_EQ(0x40000000u, SetFilePointer(h, 0x40000000, &high, FILE_BEGIN));
  EXPECT_TRUE(SetEndOfFile(h));
  CloseHandle(h);
  const FILETIME accessed = {0x22222200u, 0x01d10000u};
  const FILETIME written = {0x33333300u, 0x01d20000u};
  ASSERT_TRUE(dir.SetTimes("f.bin", nullptr, &accessed, &written));
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(dir.Path() + "f.bin", &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, find);
  FindClose(find);
  EXPECT_EQ(5ull << 30, static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow);
  EXPECT_EQ(accessed.dwLowDateTime, data.ftLastAccessTime.dwLowDateTime);
  EXPECT_EQ(accessed.dwHighDateTime, data.ftLastAccessTime.dwHighDateTime);
  EXPECT_EQ(written.dwLowDateTime, data.ftLastWriteTime.dwLowDateTime);
  EXPECT_EQ(written.dwHighDateTime, data.ftLastWriteTime.dwHighDateTime);
  // A folder has no size.
  ASSERT_TRUE(dir.MakeFolder("sub"));
  find = FindFirstFileA(dir.Path() + "sub", &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, find);
  FindClose(find);
  EXPECT_EQ(0u, data.nFileSizeHigh);
  EXPECT_EQ(0u, data.nFileSizeLow);
}

TEST_F(ListingTest, FailedListingsSayWhy) {
  ASSERT_TRUE(dir.MakeFolder("dir"));
  ASSERT_TRUE(dir.WriteFile("dir\\a.txt", ""));
  struct Case {
    const char* rel;
    DWORD error;
  };
  const Case cases[] = {
      {"missing\\*.*", ERROR_PATH_NOT_FOUND},
      {"dir\\*.zzz", ERROR_FILE_NOT_FOUND},
      {"dir\\", ERROR_FILE_NOT_FOUND},
      // A file where the folder should be is a bad name; one further down, a
      // missing path.
      {"dir\\a.txt\\*", ERROR_INVALID_NAME},
      {"dir\\a.txt\\x\\*", ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rel);
    WIN32_FIND_DATAA data;
    SetLastError(0);
    EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFileA(dir.Path() + c.rel, &data));
    EXPECT_EQ(c.error, GetLastError());
  }
}

// A hint the file system may ignore: NTFS and Wine list the files too. It
// never leaves out a folder or the dots.
TEST_F(ListingTest, FoldersOnlyListingKeepsEveryFolder) {
  ASSERT_TRUE(dir.MakeFolder("dir"));
  ASSERT_TRUE(dir.MakeFolder("dir\\sub"));
  ASSERT_TRUE(dir.MakeFolder("dir\\other"));
  ASSERT_TRUE(dir.WriteFile("dir\\file.txt", "x"));
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileExA(dir.Path() + "dir\\*.*", FindExInfoBasic, &data,
                              FindExSearchLimitToDirectories, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  std::vector<std::string> names;
  do {
    EXPECT_EQ('\0', data.cAlternateFileName[0]) << data.cFileName;
    names.push_back(data.cFileName);
  } while (FindNextFileA(h, &data));
  FindClose(h);
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{".", "..", "file.txt", "other", "sub"}), names);
}

// What Windows before 7 answers to the basic level and the large fetch,
// and any Windows to a value it does not know: the program falls back on
// the plain call when it sees ERROR_INVALID_PARAMETER.
TEST_F(ListingTest, ExtendedListingRefusesWhatItDoesNotKnow) {
  ASSERT_TRUE(dir.MakeFolder("dir"));
  WIN32_FIND_DATAA data;
  const struct {
    FINDEX_INFO_LEVELS level;
    FINDEX_SEARCH_OPS op;
    DWORD flags;
  } rows[] = {
      {FindExInfoMaxInfoLevel, FindExSearchNameMatch, 0},
      {FindExInfoStandard, FindExSearchMaxSearchOp, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.level << " " << row.op << " " << row.flags);
    SetLastError(0);
    EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFileExA(dir.Path() + "dir\\*.*", row.level, &data,
                                                     row.op, nullptr, row.flags));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  }
}

// The listing takes the folder's path, not the entries': a folder whose own
// path fits lists names whose full paths pass MAX_PATH, and it is the
// program that must leave them alone.
TEST_F(ListingTest, EntriesWhoseFullPathsPassMaxPathAreListed) {
  const int room = MAX_PATH - 1 - dir.Path().GetLength();
  ASSERT_GT(room, 40);
  // A folder whose path leaves 19 characters for a name after its "\".
  const std::string folder(room - 20, 'd');
  ASSERT_TRUE(dir.MakeFolderAnyLength(folder));
  const std::string fits(19, 'f');    // the path is MAX_PATH - 1 characters
  const std::string passes(40, 'p');  // 21 more than there is room for
  ASSERT_TRUE(dir.WriteFileAnyLength(folder + "\\" + fits, "fits"));
  ASSERT_TRUE(dir.WriteFileAnyLength(folder + "\\" + passes, "passes"));
  ASSERT_EQ(MAX_PATH - 1, (dir.Path() + folder.c_str() + "\\" + fits.c_str()).GetLength());
  std::vector<std::string> names = Names(List(dir.Path() + folder.c_str() + "\\*"));
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{".", "..", fits, passes}), names);
}

}  // namespace
