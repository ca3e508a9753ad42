// CFile and CFileFind against the stand-in: system calls counted, failures
// injected, handles counted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "TestDrive.h"
#include "platform/framework/File.h"
#include "platform/framework/FileFind.h"
#include "platform/sim/Control.h"

namespace {

FILETIME FromUnix(int64_t seconds) {
  const uint64_t steps = static_cast<uint64_t>(seconds + 11644473600LL) * 10000000ULL;
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(steps & 0xffffffffu);
  ft.dwHighDateTime = static_cast<DWORD>(steps >> 32);
  return ft;
}

TEST(CFileOnSim, SmallReadsAreServedFromTheBuffer) {
  CTestFolder dir;
  ASSERT_TRUE(dir.WriteFile("big.txt", std::string(200000, 'q')));
  const int before = SimCallCount("ReadFile");
  CFile file;
  ASSERT_TRUE(file.Open(dir.Path() + "big.txt", 0));
  char piece[120];
  size_t total = 0;
  while (UINT n = file.Read(piece, sizeof piece)) total += n;
  EXPECT_EQ(200000u, total);
  // Four buffer fills and the one that finds the end.
  EXPECT_LE(SimCallCount("ReadFile") - before, 5);
}

TEST(CFileOnSim, AFailedReadEndsTheFile) {
  CTestFolder dir;
  ASSERT_TRUE(dir.WriteFile("big.txt", std::string(100000, 'q')));
  CFile file;
  ASSERT_TRUE(file.Open(dir.Path() + "big.txt", 0));
  SimFailCall("ReadFile", "big.txt", 2, -1, ERROR_READ_FAULT);
  // The first buffer full comes back, then the failed read ends the file.
  char piece[120];
  size_t total = 0;
  while (UINT n = file.Read(piece, sizeof piece)) total += n;
  EXPECT_EQ(65536u, total);
  EXPECT_EQ(0u, file.Read(piece, sizeof piece));
  file.Close();
  EXPECT_EQ(0, SimOpenFileHandles());
}

TEST(CFileOnSim, HandlesAreClosedOnEveryPath) {
  CTestFolder dir;
  ASSERT_TRUE(dir.WriteFile("a.txt", "a"));
  ASSERT_TRUE(dir.WriteFile("b.txt", "b"));
  {
    CFile file;
    ASSERT_TRUE(file.Open(dir.Path() + "a.txt", 0));
    ASSERT_TRUE(file.Open(dir.Path() + "b.txt", 0));  // a second Open closes the first
    EXPECT_EQ(1, SimOpenFileHandles());
    EXPECT_FALSE(file.Open(dir.Path() + "missing.txt", 0));
    EXPECT_EQ(0, SimOpenFileHandles());
    ASSERT_TRUE(file.Open(dir.Path() + "a.txt", 0));
  }
  EXPECT_EQ(0, SimOpenFileHandles());
  SimFailCall("CreateFileA");
  CFile file;
  EXPECT_FALSE(file.Open(dir.Path() + "a.txt", 0));
  EXPECT_EQ(0, SimOpenHandleCount());
}

TEST(CFileFindOnSim, FindHandlesAreClosedOnEveryPath) {
  CTestFolder dir;
  for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(dir.WriteFile(name, ""));
  {
    CFileFind find;
    ASSERT_TRUE(find.FindFile(dir.Path() + "*.*"));
    EXPECT_EQ(1, SimOpenFindHandles());
    find.FindNextFile();
  }  // the destructor
  EXPECT_EQ(0, SimOpenFindHandles());
  CFileFind find;
  ASSERT_TRUE(find.FindFile(dir.Path() + "*.*"));
  ASSERT_TRUE(find.FindFile(dir.Path() + "a"));  // a new listing ends the old one
  EXPECT_EQ(1, SimOpenFindHandles());
  // Read to the end: the handle goes with the read-ahead of the last entry.
  EXPECT_FALSE(find.FindNextFile());
  EXPECT_STREQ("a", find.GetFileName());
  EXPECT_EQ(0, SimOpenFindHandles());
  ASSERT_TRUE(find.FindFile(dir.Path() + "*.*"));
  find.Close();
  EXPECT_EQ(0, SimOpenFindHandles());
  // A listing that fails, at the start or on the way.
  SimFailCall("FindFirstFileExA");
  EXPECT_FALSE(find.FindFile(dir.Path() + "*.*"));
  SimFailCall("FindNextFileA");
  ASSERT_TRUE(find.FindFile(dir.Path() + "*.*"));
  EXPECT_FALSE(find.FindNextFile());  // the entry read first is still handled
  EXPECT_STREQ(".", find.GetFileName());
  EXPECT_EQ(0, SimOpenFindHandles());
}

// A listing that breaks off keeps its own error, even when the close of its
// handle fails with another one after it.
TEST(CFileFindOnSim, EndReasonSurvivesAFailingClose) {
  CTestFolder dir;
  for (const char* name : {"a", "b"}) ASSERT_TRUE(dir.WriteFile(name, ""));
  CFileFind find;
  SimFailCall("FindNextFileA", nullptr, 1, 1, ERROR_NOT_READY);
  SimFailCall("FindClose", nullptr, 1, 1, ERROR_INVALID_HANDLE);
  ASSERT_TRUE(find.FindFile(dir.Path() + "*.*"));
  EXPECT_FALSE(find.FindNextFile());
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_READY), find.GetEndReason());
  EXPECT_EQ(0, SimOpenFindHandles());
}

// A pattern whose full path needs more than MAX_PATH bytes takes a second
// GetFullPathNameA; when that one fails, so does the listing, for its reason.
// A failing call that leaves no error code still ends the listing.
TEST(CFileFindOnSim, ListingThatCannotStartKeepsAReason) {
  CTestFolder dir;
  // Relative, so short enough for the call; made full it passes MAX_PATH.
  CTestCurrentDirectory inFolder(dir.Path());
  ASSERT_TRUE(inFolder.IsSet());
  const CString deep = CString('n', 250) + "\\*.*";
  CFileFind find;
  SimFailCall("GetFullPathNameA", nullptr, 2, 1, ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_FALSE(find.FindFile(deep));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY), find.GetEndReason());
  EXPECT_EQ(2, SimCallCount("GetFullPathNameA"));

  ASSERT_TRUE(dir.WriteFile("a", ""));
  SimFailCall("FindFirstFileExA", nullptr, 1, 1, ERROR_SUCCESS);
  EXPECT_FALSE(find.FindFile(dir.Path() + "a"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_GEN_FAILURE), find.GetEndReason());
  EXPECT_EQ(0, SimOpenFindHandles());
}

// A system without the extended listing (before Windows 7) refuses its
// arguments; the listing then goes through the plain call and is the same.
TEST(CFileFindOnSim, FallsBackWhenTheExtendedListingIsRefused) {
  CTestFolder dir;
  ASSERT_TRUE(dir.WriteFile("a", ""));
  SimFailCall("FindFirstFileExA", nullptr, 1, 1, ERROR_INVALID_PARAMETER);
  CFileFind find;
  ASSERT_TRUE(find.FindFile(dir.Path() + "a"));
  EXPECT_EQ(1, SimCallCount("FindFirstFileExA"));
  EXPECT_EQ(1, SimCallCount("FindFirstFileA"));
  EXPECT_FALSE(find.FindNextFile());
  EXPECT_STREQ("a", find.GetFileName());
  // Any other refusal is the listing's own answer: no second try.
  SimFailCall("FindFirstFileExA", nullptr, 1, 1, ERROR_ACCESS_DENIED);
  EXPECT_FALSE(find.FindFile(dir.Path() + "a"));
  EXPECT_EQ(2, SimCallCount("FindFirstFileExA"));
  EXPECT_EQ(1, SimCallCount("FindFirstFileA"));
  // The fallback failing too is the listing's answer.
  SimFailCall("FindFirstFileExA", nullptr, 1, 1, ERROR_INVALID_PARAMETER);
  SimFailCall("FindFirstFileA", nullptr, 1, 1, ERROR_ACCESS_DENIED);
  EXPECT_FALSE(find.FindFile(dir.Path() + "a"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  EXPECT_EQ(2, SimCallCount("FindFirstFileA"));
  EXPECT_EQ(0, SimOpenFindHandles());
}

TEST(CFileFindOnSim, ReportsLargeSizesAndSetTimes) {
  CTestFolder dir;
  ASSERT_TRUE(dir.WriteFile("big.bin", ""));
  ASSERT_EQ(0, truncate(SimPosixPath(dir.Path() + "big.bin"), 6LL << 30));
  const FILETIME created = FromUnix(946684800);    // 2000-01-01 00:00 UTC
  const FILETIME accessed = FromUnix(1306886400);  // 2011-06-01 00:00 UTC
  const FILETIME written = FromUnix(1577836800);   // 2020-01-01 00:00 UTC
  ASSERT_TRUE(SimSetFileTimes(dir.Path() + "big.bin", &created, &accessed, &written));
  CFileFind find;
  ASSERT_TRUE(find.FindFile(dir.Path() + "big.bin"));
  find.FindNextFile();
  EXPECT_EQ(6LL << 30, find.GetLength64());
  EXPECT_EQ(946684800, find.GetCreationTime().GetTime());
  EXPECT_EQ(1306886400, find.GetLastAccessTime().GetTime());
  EXPECT_EQ(1577836800, find.GetLastWriteTime().GetTime());
}

TEST(CFileFindOnSim, ArchiveBitAsStored) {
  CTestFolder dir;
  ASSERT_TRUE(dir.WriteFile("acad.exe", "x"));
  ASSERT_TRUE(SimSetDosAttributes(dir.Path() + "acad.exe", FILE_ATTRIBUTE_READONLY));
  CFileFind find;
  ASSERT_TRUE(find.FindFile(dir.Path() + "ACAD.EXE"));
  find.FindNextFile();
  EXPECT_FALSE(find.MatchesMask(FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_TRUE(find.MatchesMask(FILE_ATTRIBUTE_READONLY));
}

}  // namespace
