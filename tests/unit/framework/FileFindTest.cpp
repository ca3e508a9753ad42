#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestDrive.h"
#include "platform/framework/FileFind.h"

namespace {

// Every entry the listing yields, handled the way callers do: after each
// FindNextFile, the last one after the call that returned zero.
std::vector<std::string> ListAll(CFileFind& find, const CString& pattern) {
  std::vector<std::string> names;
  if (!find.FindFile(pattern)) return names;
  // FindFile has succeeded, so there is an entry to fetch and the body must run at least once. For
  // "a.txt" the first FindNextFile returns zero, the name is still pushed, and the loop ends with
  // one name.
  BOOL more = TRUE;
  while (more) {
    more = find.FindNextFile();
    names.push_back(find.GetFileName().GetString());
  }
  return names;
}

// What every accessor gives while the listing has no entry to look at.
void ExpectNoEntry(const CFileFind& find) {
  EXPECT_STREQ("", find.GetFileName());
  EXPECT_STREQ("", find.GetFilePath());
  EXPECT_FALSE(find.IsDots());
  // With every bit set in the mask, an attribute of any kind left from an earlier entry would
  // match.
  EXPECT_FALSE(find.MatchesMask(0xFFFFFFFFu));
  EXPECT_EQ(0, find.GetLength64());
  EXPECT_EQ(0, find.GetCreationTime().GetTime());
  EXPECT_EQ(0, find.GetLastWriteTime().GetTime());
  EXPECT_EQ(0, find.GetLastAccessTime().GetTime());
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class FileFindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works on half a tree.
    ASSERT_FALSE(dir.Path().IsEmpty());
    ASSERT_TRUE(dir.WriteFile("a.txt", std::string(1234, 'a')));
    ASSERT_TRUE(dir.WriteFile("b.txt", ""));
    // The folder has to be there before inner.dat can be written into it.
    ASSERT_TRUE(dir.MakeFolder("sub"));
    ASSERT_TRUE(dir.WriteFile("sub\\inner.dat", "x"));
  }
  CTestFolder dir;
};

TEST_F(FileFindTest, VisitsEveryEntryOnceWithTheDotsFirst) {
  CFileFind find;
  const std::vector<std::string> names = ListAll(find, dir.Path() + "*.*");
  // Fatal, because names[0] and names[1] are read next. The five are two dots, two files and
  // "sub"; inner.dat is missing because a listing does not descend.
  ASSERT_EQ(5u, names.size());
  EXPECT_EQ(".", names[0]);
  EXPECT_EQ("..", names[1]);
  EXPECT_EQ((std::vector<std::string>{".", "..", "a.txt", "b.txt", "sub"}), Sorted(names));
}

TEST_F(FileFindTest, LastEntryIsHandledAfterTheCallThatReturnsZero) {
  CFileFind find;
  ASSERT_TRUE(find.FindFile(dir.Path() + "a.txt"));
  {
    SCOPED_TRACE("before the first step");
    ExpectNoEntry(find);
  }
  EXPECT_FALSE(find.FindNextFile());
  EXPECT_STREQ("a.txt", find.GetFileName());
  EXPECT_EQ(1234, find.GetLength64());
  // Past the end nothing is current any more.
  EXPECT_FALSE(find.FindNextFile());
  SCOPED_TRACE("past the end");
  ExpectNoEntry(find);
}

TEST_F(FileFindTest, NothingToListGivesZero) {
  // In turn: no match in a folder that exists, a folder that does not, a file used as a folder,
  // and a plain name that is missing.
  const char* patterns[] = {"*.zzz", "missing\\*.*", "a.txt\\*.*", "missing.txt"};
  for (const char* p : patterns) {
    CFileFind find;
    EXPECT_FALSE(find.FindFile(dir.Path() + p)) << p;
    EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), find.GetEndReason()) << p;
    EXPECT_FALSE(find.FindNextFile()) << p;
    EXPECT_STREQ("", find.GetFileName()) << p;
  }
}

// The reason is the listing's own, kept past the close of its handle: a
// caller tells a folder done with from one that broke off by it.
TEST_F(FileFindTest, KeepsWhyTheListingEnded) {
  CFileFind find;
  EXPECT_FALSE(find.FindFile(dir.Path() + "*.zzz"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), find.GetEndReason());
  // The same object starts over, and its reason goes from "not found" back to success.
  ASSERT_TRUE(find.FindFile(dir.Path() + "*.*"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), find.GetEndReason());
  while (find.FindNextFile()) EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), find.GetEndReason());
  ::SetLastError(ERROR_ACCESS_DENIED);  // whatever the thread does next
  EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_FILES), find.GetEndReason());
  // Close wipes the reason, so a caller has to read it before closing.
  find.Close();
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), find.GetEndReason());
}

TEST(FileFindMask, MatchesWithoutRegardToCase) {
  CTestFolder dir;
  const char* files[] = {"Readme.TXT", "acad.exe", "ACAD.EXE.bak", "a", "ab.c", "noext"};
  for (const char* f : files) ASSERT_TRUE(dir.WriteFile(f, "1"));
  struct Case {
    const char* mask;
    std::vector<std::string> expected;
  };
  // A mask has to cover the whole name: "ACAD.EXE" leaves out ACAD.EXE.bak. Yet "*.*" also takes
  // names without a dot, such as "noext".
  const Case cases[] = {
      {"*.txt", {"Readme.TXT"}},
      {"ACAD.EXE", {"acad.exe"}},
      {"acad.*", {"ACAD.EXE.bak", "acad.exe"}},
      {"a?.c", {"ab.c"}},
      {"a*", {"ACAD.EXE.bak", "a", "ab.c", "acad.exe"}},
      {"*.*", {".", "..", "ACAD.EXE.bak", "Readme.TXT", "a", "ab.c", "acad.exe", "noext"}},
      {"*", {".", "..", "ACAD.EXE.bak", "Readme.TXT", "a", "ab.c", "acad.exe", "noext"}},
      {"N*T", {"noext"}},
  };
  for (const Case& c : cases) {
    CFileFind find;
    std::vector<std::string> expected = c.expected;
    // Both sides are sorted, so the order of the listing does not matter here, but a missing or
    // doubled name still shows.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Sorted(ListAll(find, dir.Path() + c.mask))) << c.mask;
  }
}

TEST_F(FileFindTest, FilePathJoinsTheAbsoluteFolderWithOneSeparator) {
  CFileFind find;
  ASSERT_TRUE(find.FindFile(dir.Path() + "sub\\*.*"));
  BOOL more = TRUE;
  while (more) {
    more = find.FindNextFile();
    EXPECT_EQ(dir.Path() + "sub\\" + find.GetFileName(), find.GetFilePath());
  }

  // Relative patterns, the default one and forward slashes come out absolute.
  CTestCurrentDirectory cd(dir.Path());
  ASSERT_TRUE(cd.IsSet());
  const CString patterns[] = {CString(), "sub\\inner.dat", ".\\sub\\..\\a.txt", "sub/inner.dat"};
  // Each root belongs to the pattern at the same index: ".\\sub\\..\\a.txt" folds back to the
  // folder itself, and "sub/inner.dat" comes out with backslashes.
  const CString roots[] = {dir.Path(), dir.Path() + "sub\\", dir.Path(), dir.Path() + "sub\\"};
  for (int i = 0; i < 4; ++i) {
    CFileFind rel;
    ASSERT_TRUE(rel.FindFile(patterns[i].IsEmpty() ? nullptr : patterns[i].GetString())) << i;
    // The result is not checked: a single match gives zero here and is current all the same.
    rel.FindNextFile();
    EXPECT_EQ(roots[i] + rel.GetFileName(), rel.GetFilePath()) << i;
  }
}

// The root's own path already ends in a backslash, so joining must not add another as it does
// after "sub".
TEST_F(FileFindTest, DriveRootGetsNoSecondSeparator) {
  CFileFind find;
  ASSERT_TRUE(find.FindFile("C:\\*.*"));
  find.FindNextFile();
  EXPECT_EQ("C:\\" + find.GetFileName(), find.GetFilePath());
}

TEST_F(FileFindTest, ReportsKindSizeAndAttributes) {
  CFileFind find;
  ASSERT_TRUE(find.FindFile(dir.Path() + "*.*"));
  int seen = 0;
  BOOL more = TRUE;
  while (more) {
    more = find.FindNextFile();
    const CString name = find.GetFileName();
    ++seen;
    if (name == "." || name == "..") {
      EXPECT_TRUE(find.IsDots());
      EXPECT_TRUE(find.IsDirectory());
    } else if (name == "sub") {
      EXPECT_FALSE(find.IsDots());
      EXPECT_TRUE(find.MatchesMask(FILE_ATTRIBUTE_DIRECTORY));
      EXPECT_FALSE(find.MatchesMask(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
      EXPECT_EQ(0, find.GetLength64());
    } else {
      EXPECT_FALSE(find.IsDots());
      EXPECT_FALSE(find.MatchesMask(FILE_ATTRIBUTE_DIRECTORY));
      EXPECT_TRUE(find.MatchesMask(FILE_ATTRIBUTE_ARCHIVE));
      // One bit of the mask is enough: the archive bit matches whether or not the file is hidden.
      EXPECT_TRUE(find.MatchesMask(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
      EXPECT_EQ(name == "a.txt" ? 1234 : 0, find.GetLength64());
    }
  }
  EXPECT_EQ(5, seen);
}

TEST_F(FileFindTest, TimesAreTheFilesOwn) {
  const CTime before(CTime::GetCurrentTime().GetTime() - 5);
  ASSERT_TRUE(dir.WriteFile("new.txt", "fresh"));
  const CTime after(CTime::GetCurrentTime().GetTime() + 5);
  CFileFind find;
  ASSERT_TRUE(find.FindFile(dir.Path() + "new.txt"));
  find.FindNextFile();
  EXPECT_LE(before, find.GetLastWriteTime());
  EXPECT_LE(find.GetLastWriteTime(), after);
  EXPECT_LE(before, find.GetCreationTime());
  EXPECT_LE(find.GetCreationTime(), after);
  EXPECT_LE(before, find.GetLastAccessTime());
  EXPECT_LE(find.GetLastAccessTime(), after);
}

TEST_F(FileFindTest, NewFindFileAndCloseEndTheListing) {
  CFileFind find;
  ASSERT_TRUE(find.FindFile(dir.Path() + "*.*"));
  // Nonzero means more entries follow, so the next FindFile replaces a listing that is still under
  // way.
  ASSERT_TRUE(find.FindNextFile());
  // A second FindFile starts over on the new pattern.
  ASSERT_TRUE(find.FindFile(dir.Path() + "sub\\inner.dat"));
  EXPECT_FALSE(find.FindNextFile());
  EXPECT_STREQ("inner.dat", find.GetFileName());
  find.Close();
  EXPECT_STREQ("", find.GetFileName());
  EXPECT_FALSE(find.FindNextFile());
}

}  // namespace
