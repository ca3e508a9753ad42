// CopyFileA as the installation copies the add-in's files: what it
// replaces and refuses, what the copy keeps, files held open, paths past
// MAX_PATH.
#include <gtest/gtest.h>

#include <string>

#include "TestDrive.h"
#include "TestPlatform.h"

namespace {

class CopyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().IsEmpty());
    ASSERT_TRUE(dir.MakeFolder("src"));
    ASSERT_TRUE(dir.MakeFolder("support"));
  }
  void TearDown() override { ResetPlatform(); }

  bool Copy(const char* from, const char* to, BOOL failIfExists = FALSE) const {
    return CopyFileA(dir.Path() + from, dir.Path() + to, failIfExists) != FALSE;
  }
  DWORD Attributes(const char* rel) const { return GetFileAttributesA(dir.Path() + rel); }

  CTestFolder dir;
};

TEST_F(CopyFileTest, CopiesAndReplacesAsWin32) {
  ASSERT_TRUE(dir.MakeFolder("src\\folder"));
  ASSERT_TRUE(dir.WriteFile("src\\a.arx", "new bytes"));
  ASSERT_TRUE(dir.WriteFile("support\\a.arx", "old"));
  struct Case {
    const char* from;
    const char* to;
    BOOL failIfExists;
    bool copies;
    DWORD error;
  };
  const Case cases[] = {
      {"src\\a.arx", "support\\a.arx", TRUE, false, ERROR_FILE_EXISTS},
      {"src\\a.arx", "support\\a.arx", FALSE, true, ERROR_SUCCESS},
      {"src\\folder", "support\\folder", FALSE, false, ERROR_ACCESS_DENIED},
      {"src\\.", "support\\.", FALSE, false, ERROR_ACCESS_DENIED},
      {"src\\missing", "support\\missing", FALSE, false, ERROR_FILE_NOT_FOUND},
      {"src\\a.arx", "nofolder\\a.arx", FALSE, false, ERROR_PATH_NOT_FOUND},
      {"src\\a.arx", "support", FALSE, false, ERROR_ACCESS_DENIED},
      {"src\\a.arx", "src\\A.ARX", FALSE, false, ERROR_SHARING_VIOLATION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " " << c.failIfExists);
    SetLastError(0xDEAD);
    EXPECT_EQ(c.copies, Copy(c.from, c.to, c.failIfExists));
    if (!c.copies) {
      EXPECT_EQ(c.error, GetLastError());
    }
  }
  EXPECT_EQ("new bytes", dir.ReadFile("support\\a.arx"));
  EXPECT_EQ("new bytes", dir.ReadFile("src\\a.arx"));
  EXPECT_FALSE(dir.Exists("support\\folder"));
}

TEST_F(CopyFileTest, KeepsWriteTimeAndAttributes) {
  ASSERT_TRUE(dir.WriteFile("src\\hidden.txt", "h"));
  ASSERT_TRUE(dir.WriteFile("src\\ro.txt", "read only"));
  ASSERT_TRUE(SetFileAttributesA(dir.Path() + "src\\hidden.txt",
                                 FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_TRUE(SetFileAttributesA(dir.Path() + "src\\ro.txt",
                                 FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  const FILETIME written = {0x12345600u, 0x01c00000u};
  ASSERT_TRUE(dir.SetTimes("src\\hidden.txt", nullptr, nullptr, &written));
  ASSERT_TRUE(Copy("src\\hidden.txt", "support\\hidden.txt"));
  ASSERT_TRUE(Copy("src\\ro.txt", "support\\ro.txt"));
  EXPECT_EQ(Attributes("src\\hidden.txt"), Attributes("support\\hidden.txt"));
  EXPECT_EQ(Attributes("src\\ro.txt"), Attributes("support\\ro.txt"));
  EXPECT_TRUE(Attributes("support\\ro.txt") & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ("read only", dir.ReadFile("support\\ro.txt"));
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(dir.Path() + "support\\hidden.txt", &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  FindClose(h);
  EXPECT_EQ(written.dwHighDateTime, data.ftLastWriteTime.dwHighDateTime);
  EXPECT_EQ(written.dwLowDateTime, data.ftLastWriteTime.dwLowDateTime);
  for (const char* rel : {"src\\ro.txt", "support\\ro.txt"})
    SetFileAttributesA(dir.Path() + rel, FILE_ATTRIBUTE_NORMAL);
}

// A read-only file is not replaced. The installation makes its copies
// writable, so the next one can replace them.
TEST_F(CopyFileTest, ReadOnlyTargetIsRefused) {
  ASSERT_TRUE(dir.WriteFile("src\\a.arx", "new"));
  ASSERT_TRUE(dir.WriteFile("support\\a.arx", "old"));
  ASSERT_TRUE(SetFileAttributesA(dir.Path() + "support\\a.arx", FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(Copy("src\\a.arx", "support\\a.arx"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  EXPECT_EQ("old", dir.ReadFile("support\\a.arx"));
  SetFileAttributesA(dir.Path() + "support\\a.arx", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(CopyFileTest, HeldFilesRefuseTheCopy) {
  ASSERT_TRUE(dir.WriteFile("a.txt", "a"));
  ASSERT_TRUE(dir.WriteFile("b.txt", "b"));
  // A target held open without sharing, by a reader or a writer.
  const DWORD accesses[] = {GENERIC_READ, GENERIC_WRITE};
  for (DWORD access : accesses) {
    SCOPED_TRACE(access);
    HANDLE held = CreateFileA(dir.Path() + "b.txt", access, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_FALSE(Copy("a.txt", "b.txt"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), GetLastError());
    CloseHandle(held);
  }
  // A source held without read sharing.
  HANDLE held = CreateFileA(dir.Path() + "a.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  EXPECT_FALSE(Copy("a.txt", "c.txt"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), GetLastError());
  CloseHandle(held);
  // A source shared for reading copies.
  held = CreateFileA(dir.Path() + "a.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  EXPECT_TRUE(Copy("a.txt", "c.txt"));
  CloseHandle(held);
  EXPECT_EQ("b", dir.ReadFile("b.txt"));
  EXPECT_EQ("a", dir.ReadFile("c.txt"));
}

// The ANSI calls take names of up to MAX_PATH characters. Windows refuses
// a longer copy target too, as it documents; Wine copies to it
// (docs/platform-differences.md). The installation keeps to a limit of its
// own below both.
TEST_F(CopyFileTest, NameLongerThanMaxPathIsRefusedButWineTakesATarget) {
  const int room = MAX_PATH - dir.Path().GetLength();
  // "deep\" then a name that ends the path at MAX_PATH characters, or one
  // character past them.
  const std::string deep(room - 30, 'd');
  ASSERT_TRUE(dir.MakeFolderAnyLength(deep));
  const std::string longest = deep + "\\" + std::string(29, 'f');
  const std::string past = deep + "\\" + std::string(30, 'p');
  ASSERT_EQ(MAX_PATH, (dir.Path() + longest.c_str()).GetLength());
  ASSERT_TRUE(dir.WriteFile("src\\a.txt", "a"));
  ASSERT_TRUE(dir.WriteFileAnyLength(past + ".src", "long"));
  struct Case {
    const char* name;
    std::string from, to;
    bool copies;
  };
  const Case cases[] = {
      {"target of MAX_PATH characters", "src\\a.txt", longest, true},
      {"longer target", "src\\a.txt", past, OnWine()},
      {"longer source", past + ".src", "support\\b.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_EQ(c.copies, Copy(c.from.c_str(), c.to.c_str()));
    if (!c.copies) {
      EXPECT_EQ(static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE), GetLastError());
    }
    EXPECT_EQ(c.copies, dir.ExistsAnyLength(c.to));
  }
}

}  // namespace
