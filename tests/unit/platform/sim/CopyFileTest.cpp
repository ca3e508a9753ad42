#include <sys/stat.h>

#include "SimDrive.h"

namespace {

using CopyFileTest = SimDriveTest;

TEST_F(CopyFileTest, CopiesAndReplacesAsWin32) {
  Mkdir("src/folder");
  Mkdir("support");
  Write("src/a.arx", "new bytes");
  Write("support/a.arx", "old");
  Write("src/ro.txt", "read only");
  chmod((root + "/src/ro.txt").c_str(), 0444);
  struct Case {
    const char* from;
    const char* to;
    BOOL failIfExists;
    bool copies;
    DWORD error;
  };
  // The rows run in order on one drive: the first needs support\a.arx to exist, the second
  // replaces it, and the third makes the read-only support\ro.txt that the copy after the loop
  // runs into. The A.ARX row spells the source in another case, so source and target are one file.
  const Case cases[] = {
      {"C:\\src\\a.arx", "C:\\support\\a.arx", TRUE, false, ERROR_FILE_EXISTS},
      {"C:\\src\\a.arx", "C:\\support\\a.arx", FALSE, true, ERROR_SUCCESS},
      {"C:\\src\\ro.txt", "C:\\support\\ro.txt", FALSE, true, ERROR_SUCCESS},
      {"C:\\src\\folder", "C:\\support\\folder", FALSE, false, ERROR_ACCESS_DENIED},
      {"C:\\src\\.", "C:\\support\\.", FALSE, false, ERROR_ACCESS_DENIED},
      {"C:\\src\\missing", "C:\\support\\missing", FALSE, false, ERROR_FILE_NOT_FOUND},
      {"C:\\src\\a.arx", "C:\\nofolder\\a.arx", FALSE, false, ERROR_PATH_NOT_FOUND},
      {"C:\\src\\a.arx", "C:\\support", FALSE, false, ERROR_ACCESS_DENIED},
      {"C:\\src\\a.arx", "C:\\src\\A.ARX", FALSE, false, ERROR_SHARING_VIOLATION},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.copies, CopyFileA(c.from, c.to, c.failIfExists) != FALSE)
        << c.from << " " << c.failIfExists;
    // A success must clear the error: the second row expects ERROR_SUCCESS right after the first
    // has left ERROR_FILE_EXISTS.
    EXPECT_EQ(c.error, GetLastError()) << c.from << " " << c.failIfExists;
  }
  EXPECT_EQ("new bytes", Read("support/a.arx"));
  EXPECT_EQ("read only", Read("support/ro.txt"));
  // The copy keeps the read-only attribute, so replacing it is refused.
  EXPECT_TRUE(GetFileAttributesA("C:\\support\\ro.txt") & FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(CopyFileA("C:\\src\\a.arx", "C:\\support\\ro.txt", FALSE));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  EXPECT_FALSE(Exists("support/folder"));
}

TEST_F(CopyFileTest, KeepsTimesAndDosAttributes) {
  Write("a.txt", "a");
  // Hidden alone, without the archive bit, so the exact comparison below also fails if the copy
  // gains FILE_ATTRIBUTE_ARCHIVE.
  ASSERT_TRUE(SimSetDosAttributes("C:\\a.txt", FILE_ATTRIBUTE_HIDDEN));
  FILETIME written = {0x12345600u, 0x01c00000u};
  ASSERT_TRUE(SimSetFileTimes("C:\\a.txt", nullptr, nullptr, &written));
  ASSERT_TRUE(CopyFileA("C:\\a.txt", "C:\\b.txt", FALSE));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN), GetFileAttributesA("C:\\b.txt"));
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA("C:\\b.txt", &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  FindClose(h);
  EXPECT_EQ(written.dwHighDateTime, data.ftLastWriteTime.dwHighDateTime);
  EXPECT_EQ(written.dwLowDateTime, data.ftLastWriteTime.dwLowDateTime);
}

TEST_F(CopyFileTest, HeldFilesRefuseTheCopy) {
  Write("a.txt", "a");
  Write("b.txt", "b");
  // A target held open without sharing, by a reader or a writer.
  const DWORD accesses[] = {GENERIC_READ, GENERIC_WRITE};
  for (DWORD access : accesses) {
    HANDLE held =
        CreateFileA("C:\\b.txt", access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_FALSE(CopyFileA("C:\\a.txt", "C:\\b.txt", FALSE));
    EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), GetLastError());
    // Closed on each pass, because a handle with share mode 0 would make the next pass's
    // CreateFileA fail.
    CloseHandle(held);
  }
  // A source held without read sharing.
  HANDLE held = CreateFileA("C:\\a.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_FALSE(CopyFileA("C:\\a.txt", "C:\\c.txt", FALSE));
  EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), GetLastError());
  CloseHandle(held);
  // A source shared for reading copies.
  held = CreateFileA("C:\\a.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_TRUE(CopyFileA("C:\\a.txt", "C:\\c.txt", FALSE));
  CloseHandle(held);
  EXPECT_EQ("b", Read("b.txt"));
  EXPECT_EQ("a", Read("c.txt"));
}

TEST_F(CopyFileTest, FaultSubjectNamesBothEnds) {
  Write("a.txt", "a");
  // The fault is matched against a text that joins source and target with an arrow, so although
  // armed before both copies it spares the one to c.txt.
  SimFailCall("CopyFileA", "-> C:\\b.txt", 1, -1, ERROR_DISK_FULL);
  EXPECT_TRUE(CopyFileA("C:\\a.txt", "C:\\c.txt", FALSE));
  EXPECT_FALSE(CopyFileA("C:\\a.txt", "C:\\b.txt", FALSE));
  EXPECT_EQ(static_cast<DWORD>(ERROR_DISK_FULL), GetLastError());
  EXPECT_FALSE(Exists("b.txt"));
}

}  // namespace
