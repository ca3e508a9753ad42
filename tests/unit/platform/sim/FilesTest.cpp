#include <sys/stat.h>
#include <unistd.h>

#include "SimDrive.h"

namespace {

using FilesTest = SimDriveTest;

// Fills in the arguments these tests do not vary. Flags default to those of a plain file; opening
// a folder needs FILE_FLAG_BACKUP_SEMANTICS passed instead.
HANDLE Open(const char* path, DWORD access, DWORD share, DWORD disposition,
            DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  return CreateFileA(path, access, share, nullptr, disposition, flags, nullptr);
}

TEST_F(FilesTest, DispositionsAsWin32) {
  Write("old.txt", "old contents");
  struct Case {
    const char* path;
    DWORD disposition;
    bool opens;
    DWORD error;                // last error afterwards
    const char* contentsAfter;  // null: file absent
  };
  // An existing and an absent file go through all five dispositions. Two rows succeed and still
  // set an error: OPEN_ALWAYS and CREATE_ALWAYS on old.txt report ERROR_ALREADY_EXISTS, which is
  // how a caller learns that the file was there before.
  const Case cases[] = {
      {"C:\\old.txt", OPEN_EXISTING, true, ERROR_SUCCESS, "old contents"},
      {"C:\\new.txt", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"C:\\old.txt", OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "old contents"},
      {"C:\\new.txt", OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
      {"C:\\old.txt", CREATE_NEW, false, ERROR_FILE_EXISTS, "old contents"},
      {"C:\\new.txt", CREATE_NEW, true, ERROR_SUCCESS, ""},
      {"C:\\old.txt", CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
      {"C:\\new.txt", CREATE_ALWAYS, true, ERROR_SUCCESS, ""},
      {"C:\\old.txt", TRUNCATE_EXISTING, true, ERROR_SUCCESS, ""},
      {"C:\\new.txt", TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
  };
  for (const Case& c : cases) {
    // Both files are put back first, since an earlier row may have emptied old.txt or created
    // new.txt.
    Write("old.txt", "old contents");
    unlink((root + "/new.txt").c_str());
    HANDLE h = Open(c.path, GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
    // Taken before the checks and CloseHandle, which could change the last error.
    const DWORD error = GetLastError();
    EXPECT_EQ(c.opens, h != INVALID_HANDLE_VALUE) << c.path << " " << c.disposition;
    EXPECT_EQ(c.error, error) << c.path << " " << c.disposition;
    if (h != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(h));
    }
    // Skips the three characters of the drive prefix, so C:\old.txt becomes old.txt, the name
    // relative to root.
    const std::string rel = c.path + 3;
    if (c.contentsAfter) {
      EXPECT_EQ(c.contentsAfter, Read(rel)) << c.path << " " << c.disposition;
    } else {
      EXPECT_FALSE(Exists(rel)) << c.path << " " << c.disposition;
    }
  }
  EXPECT_EQ(0, SimOpenFileHandles());
}

// Two opens fit together only if each one's share mode covers the access the other asked for, and
// the test goes both ways. For W sharing R and W, then R sharing only R: the second's reading is
// shared by the first, but the first's writing is not shared by the second, so the second open
// fails.
TEST_F(FilesTest, ShareModesExcludeAcrossHandles) {
  Write("f.txt", "x");
  struct Case {
    DWORD firstAccess, firstShare, secondAccess, secondShare;
    bool secondOpens;
  };
  const DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE;
  const Case cases[] = {
      {R | W, 0, R, SR | SW, false},  // share mode 0 shuts everyone out
      {R, 0, R, SR | SW, false},
      {R, SR, R, SR, true},
      {R, SR, W, SR | SW, false},  // the first does not share writing
      {R, SR | SW, W, SR, true},   // each shares what the other does
      {R, SR | SW, R | W, SR | SW, true},
      {W, SR | SW, R, SR, false},  // the second refuses the first's writing
      {0, 0, R | W, 0, true},      // an identity-only open takes no part
  };
  for (const Case& c : cases) {
    HANDLE a = Open("C:\\f.txt", c.firstAccess, c.firstShare, OPEN_EXISTING);
    ASSERT_NE(INVALID_HANDLE_VALUE, a);
    // The same file in another spelling, so sharing has to be tracked by file and not by the text
    // of the path.
    HANDLE b = Open("c:/F.TXT", c.secondAccess, c.secondShare, OPEN_EXISTING);
    const DWORD error = GetLastError();
    EXPECT_EQ(c.secondOpens, b != INVALID_HANDLE_VALUE)
        << c.firstAccess << "/" << c.firstShare << " then " << c.secondAccess << "/"
        << c.secondShare;
    if (b == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), error);
    } else {
      CloseHandle(b);
    }
    // Without this the next row's first open would be judged against this row's handle.
    CloseHandle(a);
  }
  EXPECT_EQ(0, SimOpenFileHandles());
}

TEST_F(FilesTest, ReadWriteAndSeek) {
  HANDLE h = Open("C:\\acad.rx", GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "first", 5, &n, nullptr));
  EXPECT_EQ(5u, n);
  EXPECT_EQ(0u, SetFilePointer(h, 0, nullptr, FILE_BEGIN));
  EXPECT_EQ(5u, SetFilePointer(h, 0, nullptr, FILE_END));
  ASSERT_TRUE(WriteFile(h, "\nquillmark.arx\n", 15, &n, nullptr));
  // The writes made 5 + 15 = 20 bytes and left the position at 20, so two back is 18. The read
  // then asks for 8 bytes and gets the last 2.
  EXPECT_EQ(18u, SetFilePointer(h, -2, nullptr, FILE_CURRENT));
  char buffer[8] = {};
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &n, nullptr));
  EXPECT_EQ(2u, n);
  EXPECT_EQ(std::string("x\n"), std::string(buffer, n));
  // At the end ReadFile succeeds with nothing.
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &n, nullptr));
  EXPECT_EQ(0u, n);
  // Before the start fails and leaves the position alone.
  EXPECT_EQ(3u, SetFilePointer(h, 3, nullptr, FILE_BEGIN));
  // The target would be 20 - 100 = -80.
  EXPECT_EQ(INVALID_SET_FILE_POINTER, SetFilePointer(h, -100, nullptr, FILE_END));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NEGATIVE_SEEK), GetLastError());
  EXPECT_EQ(3u, SetFilePointer(h, 0, nullptr, FILE_CURRENT));
  // A 64-bit move with a high part.
  LONG high = 1;
  // High part 1 and low part 0 make offset 4294967296. The return value holds the low half and the
  // variable receives the high half. Moving past the end without writing does not lengthen the
  // file, as the contents checked at the end show.
  EXPECT_EQ(0u, SetFilePointer(h, 0, &high, FILE_BEGIN));
  EXPECT_EQ(1, high);
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_EQ("first\nquillmark.arx\n", Read("acad.rx"));
}

TEST_F(FilesTest, AccessIsEnforcedOnTheHandle) {
  Write("f.txt", "abc");
  // Both handles share reading and writing so that they can be open together; the refusals below
  // then come from the access of the handle used, not from sharing.
  HANDLE r = Open("C:\\f.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  // Starts nonzero to show that the refused write sets the count to 0.
  DWORD n = 1;
  EXPECT_FALSE(WriteFile(r, "x", 1, &n, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  EXPECT_EQ(0u, n);
  HANDLE w = Open("C:\\f.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  char c;
  EXPECT_FALSE(ReadFile(w, &c, 1, &n, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  CloseHandle(r);
  CloseHandle(w);
}

TEST_F(FilesTest, ReadOnlyFilesRefuseWriting) {
  Write("ro.txt", "keep");
  chmod((root + "/ro.txt").c_str(), 0444);
  EXPECT_EQ(INVALID_HANDLE_VALUE, Open("C:\\ro.txt", GENERIC_WRITE, 0, OPEN_EXISTING));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  // Reading alone is asked for, but CREATE_ALWAYS would empty the file, so it is refused as well.
  // The contents checked at the end prove that nothing was cut.
  EXPECT_EQ(INVALID_HANDLE_VALUE, Open("C:\\ro.txt", GENERIC_READ, 0, CREATE_ALWAYS));
  HANDLE h = Open("C:\\ro.txt", GENERIC_READ, 0, OPEN_EXISTING);
  EXPECT_NE(INVALID_HANDLE_VALUE, h);
  CloseHandle(h);
  EXPECT_EQ("keep", Read("ro.txt"));
}

TEST_F(FilesTest, FoldersOpenOnlyForTheirIdentity) {
  Mkdir("real/inner");
  symlink((root + "/real").c_str(), (root + "/link").c_str());
  EXPECT_EQ(INVALID_HANDLE_VALUE, Open("C:\\real", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  // Access 0 with FILE_FLAG_BACKUP_SEMANTICS is the form that opens a folder. All three stay open
  // while their identities are compared.
  HANDLE a = Open("C:\\real", 0, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS);
  HANDLE b = Open("C:\\link", 0, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS);
  HANDLE c = Open("C:\\real\\inner", 0, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS);
  ASSERT_NE(INVALID_HANDLE_VALUE, a);
  ASSERT_NE(INVALID_HANDLE_VALUE, b);
  ASSERT_NE(INVALID_HANDLE_VALUE, c);
  BY_HANDLE_FILE_INFORMATION ia, ib, ic;
  ASSERT_TRUE(GetFileInformationByHandle(a, &ia));
  ASSERT_TRUE(GetFileInformationByHandle(b, &ib));
  ASSERT_TRUE(GetFileInformationByHandle(c, &ic));
  // A link and its target are one folder; another folder is not.
  EXPECT_EQ(ia.dwVolumeSerialNumber, ib.dwVolumeSerialNumber);
  // A file's identity is the volume serial number with both halves of the index; the serial alone
  // cannot tell two folders of one volume apart.
  EXPECT_EQ(ia.nFileIndexLow, ib.nFileIndexLow);
  EXPECT_EQ(ia.nFileIndexHigh, ib.nFileIndexHigh);
  EXPECT_NE(ia.nFileIndexLow, ic.nFileIndexLow);
  EXPECT_TRUE(ia.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(3, SimOpenFileHandles());
  CloseHandle(a);
  CloseHandle(b);
  CloseHandle(c);
}

TEST_F(FilesTest, ShortWriteWritesLessAndSucceeds) {
  // The name is matched without regard to case, and the write to other.txt comes first to show
  // that another file does not use up the short write.
  SimShortWrite("ACAD.RX", 4);
  HANDLE other = Open("C:\\other.txt", GENERIC_WRITE, 0, CREATE_ALWAYS);
  HANDLE h = Open("C:\\acad.rx", GENERIC_WRITE, 0, CREATE_ALWAYS);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(other, "abcdefgh", 8, &n, nullptr));
  EXPECT_EQ(8u, n);
  ASSERT_TRUE(WriteFile(h, "abcdefgh", 8, &n, nullptr));
  EXPECT_EQ(4u, n);
  // Only the next write comes up short.
  ASSERT_TRUE(WriteFile(h, "ijkl", 4, &n, nullptr));
  EXPECT_EQ(4u, n);
  CloseHandle(h);
  CloseHandle(other);
  // The second write starts at offset 4, where the short one stopped, so efgh is missing and no
  // gap is left.
  EXPECT_EQ("abcdijkl", Read("acad.rx"));
}

TEST_F(FilesTest, InjectedFaultsHitOnlyTheirPath) {
  Write("ACAD.RX", "");
  Write("other.txt", "");
  // Matches the file in another case and behind a .. step, while the open of other.txt passes.
  SimFailCall("CreateFileA", "acad.rx", 1, -1, ERROR_SHARING_VIOLATION);
  EXPECT_EQ(INVALID_HANDLE_VALUE, Open("C:\\support\\..\\ACAD.RX", GENERIC_READ, 0, OPEN_EXISTING));
  EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), GetLastError());
  HANDLE h = Open("C:\\other.txt", GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  SimFailCall("SetFilePointer");
  EXPECT_EQ(INVALID_SET_FILE_POINTER, SetFilePointer(h, 0, nullptr, FILE_END));
  SimFailCall("WriteFile", nullptr, 1, 1, ERROR_DISK_FULL);
  DWORD n = 7;
  EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));
  EXPECT_EQ(0u, n);
  EXPECT_EQ(static_cast<DWORD>(ERROR_DISK_FULL), GetLastError());
  SimFailCall("CloseHandle");
  EXPECT_FALSE(CloseHandle(h));
  // The handle is gone all the same.
  EXPECT_EQ(0, SimOpenFileHandles());
  // The open that failed by injection is counted along with the one that worked.
  EXPECT_EQ(2, SimCallCount("CreateFileA"));
}

TEST_F(FilesTest, BadHandlesAreRefused) {
  Write("f.txt", "x");
  HANDLE h = Open("C:\\f.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_TRUE(CloseHandle(h));
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  char c;
  DWORD n;
  EXPECT_FALSE(ReadFile(h, &c, 1, &n, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_EQ(INVALID_SET_FILE_POINTER, SetFilePointer(h, 0, nullptr, FILE_END));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  // A find handle is not for CloseHandle, and a file handle not for FindClose.
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA("C:\\*", &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, find);
  // The refusal must leave the search open, so the find count below is still 1 and FindClose can
  // end it later.
  EXPECT_FALSE(CloseHandle(find));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_EQ(1, SimOpenFindHandles());
  HANDLE file = Open("C:\\f.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_FALSE(FindClose(file));
  EXPECT_EQ(1, SimOpenFileHandles());
  EXPECT_EQ(2, SimOpenHandleCount());
  EXPECT_TRUE(FindClose(find));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(0, SimOpenHandleCount());
}

}  // namespace
