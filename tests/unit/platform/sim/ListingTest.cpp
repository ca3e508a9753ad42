/*
 * Checks what FindFirstFileA, FindFirstFileExA and FindNextFileA report for folders built from the
 * POSIX side: order, attributes, sizes, times and errors. List walks a search to its end and
 * AttrsOf looks up one name in the result; tests that need other fields or a failure call the API
 * themselves. A successful search has to be closed, while a failed one must leave no find handle
 * open.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

#include <cstring>
#include <string>
#include <vector>

#include "SimDrive.h"

namespace {

using ListingTest = SimDriveTest;

struct Entry {
  std::string name;
  DWORD attrs;
};

// Returns an empty vector when the search cannot start, so a caller that cares must check the size
// or look for a name. Each entry is copied out because the next FindNextFileA overwrites the data.
std::vector<Entry> List(const char* pattern) {
  std::vector<Entry> entries;
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(pattern, &data);
  if (h == INVALID_HANDLE_VALUE) return entries;
  do {
    entries.push_back(Entry{data.cFileName, data.dwFileAttributes});
  } while (FindNextFileA(h, &data));
  // Tells a finished listing from one broken off by an error, and must be read before FindClose
  // can change it.
  EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_FILES), GetLastError());
  FindClose(h);
  return entries;
}

// A missing name gives INVALID_FILE_ATTRIBUTES, which lets a test expect that an entry was left
// out. Names are compared with case.
DWORD AttrsOf(const std::vector<Entry>& entries, const std::string& name) {
  for (const Entry& e : entries)
    if (e.name == name) return e.attrs;
  return INVALID_FILE_ATTRIBUTES;
}

TEST_F(ListingTest, DotsFirstThenReaddirOrder) {
  Mkdir("dir");
  for (int i = 0; i < 40; ++i) Write("dir/f" + std::to_string(i), "");
  // The dots lead the expected list wherever readdir puts them; the 40 files follow in its own
  // order, so a sorted listing would not pass unless readdir happened to agree.
  std::vector<std::string> expected = {".", ".."};
  DIR* d = opendir((root + "/dir").c_str());
  while (dirent* e = readdir(d))
    if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) expected.push_back(e->d_name);
  closedir(d);
  std::vector<std::string> names;
  for (const Entry& e : List("C:\\dir\\*.*")) names.push_back(e.name);
  EXPECT_EQ(expected, names);
}

TEST_F(ListingTest, DriveRootHasNoDots) {
  Write("a.txt", "");
  // One entry in all, so neither dot is listed although the pattern would match them.
  const std::vector<Entry> entries = List("C:\\*.*");
  ASSERT_EQ(1u, entries.size());
  EXPECT_EQ("a.txt", entries[0].name);
}

TEST_F(ListingTest, AttributesFollowWine) {
  Mkdir("dir/sub");
  Write("dir/plain.txt", "12345");
  Write("dir/.hidden", "");
  Write("dir/ro.txt", "");
  chmod((root + "/dir/ro.txt").c_str(), 0444);
  Write("dir/noarchive.txt", "");
  ASSERT_TRUE(SimSetDosAttributes("C:\\dir\\noarchive.txt", 0));
  Write("dir/system.txt", "");
  ASSERT_TRUE(
      SimSetDosAttributes("C:\\dir\\system.txt", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE));
  symlink((root + "/dir/sub").c_str(), (root + "/dir/folderlink").c_str());
  symlink((root + "/dir/plain.txt").c_str(), (root + "/dir/filelink").c_str());
  // Its target is never created, so the link should be absent from the listing.
  symlink((root + "/dir/gone").c_str(), (root + "/dir/dangling").c_str());

  const std::vector<Entry> entries = List("C:\\dir\\*");
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY), AttrsOf(entries, "sub"));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY), AttrsOf(entries, "."));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE), AttrsOf(entries, "plain.txt"));
  // No call sets the hidden bit here: it comes from the leading dot of the name. The folder's own
  // dot entry above does not get it.
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN),
            AttrsOf(entries, ".hidden"));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY),
            AttrsOf(entries, "ro.txt"));
  EXPECT_EQ(0u, AttrsOf(entries, "noarchive.txt"));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE),
            AttrsOf(entries, "system.txt"));
  // 0x410 is FILE_ATTRIBUTE_DIRECTORY (0x10) with FILE_ATTRIBUTE_REPARSE_POINT (0x400). A link to
  // a file shows just its target's attributes, without the reparse bit.
  EXPECT_EQ(0x410u, AttrsOf(entries, "folderlink"));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE), AttrsOf(entries, "filelink"));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, AttrsOf(entries, "dangling"));
  EXPECT_EQ(AttrsOf(entries, "noarchive.txt"), GetFileAttributesA("C:\\dir\\NOARCHIVE.TXT"));
  EXPECT_EQ(0x410u, GetFileAttributesA("C:\\dir\\folderlink"));
}

TEST_F(ListingTest, SizesAndTimes) {
  Mkdir("dir");
  Write("dir/f.bin", std::string(3000, 'x'));
  ASSERT_EQ(0, truncate((root + "/dir/f.bin").c_str(), 5LL << 30));  // sparse, past 32 bits
  FILETIME created = {0x11111100u, 0x01d00000u};
  FILETIME accessed = {0x22222200u, 0x01d10000u};
  FILETIME written = {0x33333300u, 0x01d20000u};
  // Comes after the write and truncate, which would move the last write time again. Three
  // different values make swapped fields show.
  ASSERT_TRUE(SimSetFileTimes("C:\\dir\\f.bin", &created, &accessed, &written));
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA("C:\\dir\\f.bin", &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  FindClose(h);
  // 5 GiB is 0x140000000, so the high part is 1 and the low part 0x40000000. The cast comes before
  // the shift because a 32-bit value cannot be shifted by 32.
  EXPECT_EQ(5ull << 30, static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow);
  EXPECT_EQ(created.dwLowDateTime, data.ftCreationTime.dwLowDateTime);
  EXPECT_EQ(created.dwHighDateTime, data.ftCreationTime.dwHighDateTime);
  EXPECT_EQ(accessed.dwLowDateTime, data.ftLastAccessTime.dwLowDateTime);
  EXPECT_EQ(accessed.dwHighDateTime, data.ftLastAccessTime.dwHighDateTime);
  EXPECT_EQ(written.dwLowDateTime, data.ftLastWriteTime.dwLowDateTime);
  EXPECT_EQ(written.dwHighDateTime, data.ftLastWriteTime.dwHighDateTime);
}

TEST_F(ListingTest, FailedListingsLeakNothing) {
  Mkdir("dir");
  Write("dir/a.txt", "");
  WIN32_FIND_DATAA data;
  struct Case {
    const char* pattern;
    DWORD error;
  };
  // A folder that is absent, or is really a file, gives ERROR_PATH_NOT_FOUND; a good folder with
  // no match gives ERROR_FILE_NOT_FOUND.
  const Case cases[] = {
      {"C:\\missing\\*.*", ERROR_PATH_NOT_FOUND}, {"C:\\dir\\*.zzz", ERROR_FILE_NOT_FOUND},
      {"C:\\dir\\", ERROR_FILE_NOT_FOUND},        {"C:\\dir\\a.txt\\*", ERROR_PATH_NOT_FOUND},
      {"C:\\..\\*", ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFileA(c.pattern, &data)) << c.pattern;
    EXPECT_EQ(c.error, GetLastError()) << c.pattern;
  }
  // With no further arguments the fault hits one call and reports ERROR_ACCESS_DENIED; the same
  // search works again a few lines on.
  SimFailCall("FindFirstFileA", "\\dir\\");
  EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFileA("C:\\dir\\*.*", &data));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  // Each form fails under its own name only.
  SimFailCall("FindFirstFileExA", "\\dir\\");
  HANDLE plain = FindFirstFileA("C:\\dir\\*.*", &data);
  EXPECT_NE(INVALID_HANDLE_VALUE, plain);
  FindClose(plain);
  EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFileExA("C:\\dir\\*.*", FindExInfoBasic, &data,
                                                   FindExSearchNameMatch, nullptr, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  EXPECT_EQ(1, SimCallCount("FindFirstFileExA"));
  if (geteuid() != 0) {  // root reads every folder
    chmod((root + "/dir").c_str(), 0);
    EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFileA("C:\\dir\\*.*", &data));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
    // Gives the access back so that the folder can be read and cleared afterwards.
    chmod((root + "/dir").c_str(), 0755);
  }
  EXPECT_EQ(0, SimOpenFindHandles());
}

// The folders-only listing may leave files out (Windows allows it); it must
// never leave out a folder, a link to one, or the dots.
TEST_F(ListingTest, FoldersOnlyListingKeepsEveryFolder) {
  Mkdir("dir/sub");
  Mkdir("dir/other");
  Write("dir/file.txt", "x");
  ASSERT_EQ(0, symlink((root + "/dir/sub").c_str(), (root + "/dir/link").c_str()));
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileExA("C:\\dir\\*.*", FindExInfoBasic, &data,
                              FindExSearchLimitToDirectories, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  std::vector<std::string> names;
  do {
    // Stricter than Windows promises: file.txt must really be missing. The link passes because it
    // carries the directory bit of its target.
    EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) << data.cFileName;
    EXPECT_EQ('\0', data.cAlternateFileName[0]);
    names.push_back(data.cFileName);
  } while (FindNextFileA(h, &data));
  FindClose(h);
  // Sorted because the order after the dots is that of readdir.
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{".", "..", "link", "other", "sub"}), names);
}

TEST_F(ListingTest, ExtendedListingRefusesWhatItDoesNotKnow) {
  Mkdir("dir");
  WIN32_FIND_DATAA data;
  // One argument is wrong in each row and the folder exists, so the refusal can only come from
  // that argument.
  const struct {
    FINDEX_INFO_LEVELS level;
    FINDEX_SEARCH_OPS op;
    DWORD flags;
  } rows[] = {
      {FindExInfoMaxInfoLevel, FindExSearchNameMatch, 0},
      {FindExInfoStandard, FindExSearchLimitToDevices, 0},
      {FindExInfoStandard, FindExSearchNameMatch, 0x80},
  };
  for (const auto& row : rows) {
    // Clears the error of the row before, which is the very value expected here.
    SetLastError(0);
    EXPECT_EQ(INVALID_HANDLE_VALUE,
              FindFirstFileExA("C:\\dir\\*.*", row.level, &data, row.op, nullptr, row.flags));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  }
  EXPECT_EQ(0, SimOpenFindHandles());
}

}  // namespace
