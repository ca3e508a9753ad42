// CreateFileA and the calls on its handles, as the load list and the
// content test use them: dispositions, share modes, reads, writes and
// seeks, access on the handle, read-only files, folders opened for their
// identity, handles that are no longer valid.
#include <gtest/gtest.h>

#include <string>

#include "TestDrive.h"
#include "TestPlatform.h"

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.Path().IsEmpty()); }
  void TearDown() override { ResetPlatform(); }

  HANDLE Open(const CString& rel, DWORD access, DWORD share, DWORD disposition,
              DWORD flags = FILE_ATTRIBUTE_NORMAL) const {
    return CreateFileA(dir.Path() + rel, access, share, nullptr, disposition, flags, nullptr);
  }

  CTestFolder dir;
};

TEST_F(FilesTest, DispositionsAsWin32) {
  struct Case {
    bool existing;  // the file is there before the call
    DWORD disposition;
    bool opens;
    DWORD error;                // last error afterwards
    const char* contentsAfter;  // null: file absent
  };
  const Case cases[] = {
      {true, OPEN_EXISTING, true, ERROR_SUCCESS, "old contents"},
      {false, OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
      {true, OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "old contents"},
      {false, OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
      {true, CREATE_NEW, false, ERROR_FILE_EXISTS, "old contents"},
      {false, CREATE_NEW, true, ERROR_SUCCESS, ""},
      {true, CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
      {false, CREATE_ALWAYS, true, ERROR_SUCCESS, ""},
      {true, TRUNCATE_EXISTING, true, ERROR_SUCCESS, ""},
      {false, TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A name of its own for each case, so none sees what the last one left.
    CString name;
    name.Format("%s%d.txt", c.existing ? "old" : "new", ++n);
    SCOPED_TRACE(name.GetString());
    if (c.existing) {
      ASSERT_TRUE(dir.WriteFile(name, "old contents"));
    }
    SetLastError(0xDEAD);
    HANDLE h = Open(name, GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
    const DWORD error = GetLastError();
    EXPECT_EQ(c.opens, h != INVALID_HANDLE_VALUE);
    EXPECT_EQ(c.error, error);
    if (h != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(h));
    }
    if (c.contentsAfter) {
      EXPECT_EQ(c.contentsAfter, dir.ReadFile(name));
    } else {
      EXPECT_FALSE(dir.Exists(name));
    }
  }
}

TEST_F(FilesTest, ShareModesExcludeAcrossHandles) {
  ASSERT_TRUE(dir.WriteFile("f.txt", "x"));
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
    SCOPED_TRACE(testing::Message() << std::hex << c.firstAccess << "/" << c.firstShare << " then "
                                    << c.secondAccess << "/" << c.secondShare);
    HANDLE a = Open("f.txt", c.firstAccess, c.firstShare, OPEN_EXISTING);
    ASSERT_NE(INVALID_HANDLE_VALUE, a);
    // The same file by another spelling.
    HANDLE b = Open("F.TXT", c.secondAccess, c.secondShare, OPEN_EXISTING);
    const DWORD error = GetLastError();
    EXPECT_EQ(c.secondOpens, b != INVALID_HANDLE_VALUE);
    if (b == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), error);
    } else {
      CloseHandle(b);
    }
    CloseHandle(a);
  }
}

TEST_F(FilesTest, ReadWriteAndSeek) {
  HANDLE h = Open("acad.rx", GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "first", 5, &n, nullptr));
  EXPECT_EQ(5u, n);
  EXPECT_EQ(0u, SetFilePointer(h, 0, nullptr, FILE_BEGIN));
  EXPECT_EQ(5u, SetFilePointer(h, 0, nullptr, FILE_END));
  ASSERT_TRUE(WriteFile(h, "\nquillmark.arx\n", 15, &n, nullptr));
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
  EXPECT_EQ(INVALID_SET_FILE_POINTER, SetFilePointer(h, -100, nullptr, FILE_END));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NEGATIVE_SEEK), GetLastError());
  EXPECT_EQ(3u, SetFilePointer(h, 0, nullptr, FILE_CURRENT));
  // A 64-bit move with a high part.
  LONG high = 1;
  EXPECT_EQ(0u, SetFilePointer(h, 0, &high, FILE_BEGIN));
  EXPECT_EQ(1, high);
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_EQ("first\nquillmark.arx\n", dir.ReadFile("acad.rx"));
}

TEST_F(FilesTest, AccessIsEnforcedOnTheHandle) {
  ASSERT_TRUE(dir.WriteFile("f.txt", "abc"));
  HANDLE r = Open("f.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  ASSERT_NE(INVALID_HANDLE_VALUE, r);
  DWORD n = 1;
  EXPECT_FALSE(WriteFile(r, "x", 1, &n, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  EXPECT_EQ(0u, n);
  HANDLE w = Open("f.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  ASSERT_NE(INVALID_HANDLE_VALUE, w);
  char c;
  EXPECT_FALSE(ReadFile(w, &c, 1, &n, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  CloseHandle(r);
  CloseHandle(w);
  EXPECT_EQ("abc", dir.ReadFile("f.txt"));
}

// Windows refuses to write a read-only file; Wine run as root opens it all
// the same, since the Linux permission that stands for the attribute does
// not hold root back (docs/platform-differences.md).
TEST_F(FilesTest, ReadOnlyFileRefusesWritingExceptToWineAsRoot) {
  ASSERT_TRUE(dir.WriteFile("ro.txt", "keep"));
  ASSERT_TRUE(SetFileAttributesA(dir.Path() + "ro.txt", FILE_ATTRIBUTE_READONLY));
  const bool writable = OnWineAsRoot();
  struct Case {
    const char* name;
    DWORD access;
    DWORD disposition;
  };
  const Case cases[] = {
      {"open for writing", GENERIC_WRITE, OPEN_EXISTING},
      {"open for reading, made anew", GENERIC_READ, CREATE_ALWAYS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HANDLE h = Open("ro.txt", c.access, 0, c.disposition);
    const DWORD error = GetLastError();
    EXPECT_EQ(writable, h != INVALID_HANDLE_VALUE);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
    } else {
      EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), error);
    }
  }
  HANDLE h = Open("ro.txt", GENERIC_READ, 0, OPEN_EXISTING);
  EXPECT_NE(INVALID_HANDLE_VALUE, h);
  CloseHandle(h);
  if (!writable) {
    EXPECT_EQ("keep", dir.ReadFile("ro.txt"));
  }
  SetFileAttributesA(dir.Path() + "ro.txt", FILE_ATTRIBUTE_NORMAL);
}

// How the installation tells, before it writes anything, whether a file it
// would replace can be replaced now: a write open without sharing, or a read
// open for a read-only file, meets every handle that reads or writes it; an
// absent file is told by its error, and a handle closed unused leaves the
// file's time as it was.
TEST_F(FilesTest, TheReplaceCheckMeetsEveryHolderAndChangesNothing) {
  ASSERT_TRUE(dir.WriteFile("f.txt", "x"));
  ASSERT_TRUE(dir.WriteFile("ro.txt", "ro"));
  ASSERT_TRUE(SetFileAttributesA(dir.Path() + "ro.txt", FILE_ATTRIBUTE_READONLY));
  const DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE;
  const DWORD kAll = SR | SW | FILE_SHARE_DELETE;
  struct Case {
    const char* file;
    DWORD checkAccess;
    DWORD heldAccess, heldShare;  // 0, 0: nobody holds it
    DWORD error;                  // of the check; ERROR_SUCCESS when it opens
  };
  const Case cases[] = {
      {"f.txt", W, 0, 0, ERROR_SUCCESS},
      {"f.txt", W, R, 0, ERROR_SHARING_VIOLATION},
      {"f.txt", W, R, kAll, ERROR_SHARING_VIOLATION},  // a reader that shares all
      {"f.txt", W, W, SR, ERROR_SHARING_VIOLATION},
      {"ro.txt", R, 0, 0, ERROR_SUCCESS},
      {"ro.txt", R, R, 0, ERROR_SHARING_VIOLATION},
      {"ro.txt", R, R, kAll, ERROR_SHARING_VIOLATION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file << " " << std::hex << c.checkAccess << " held "
                                    << c.heldAccess << "/" << c.heldShare);
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.heldAccess) {
      held = Open(c.file, c.heldAccess, c.heldShare, OPEN_EXISTING);
      ASSERT_NE(INVALID_HANDLE_VALUE, held);
    }
    HANDLE h = Open(c.file, c.checkAccess, 0, OPEN_EXISTING);
    const DWORD error = h == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    EXPECT_EQ(c.error, error);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  }

  // Absent: the file, or the folder it would lie in.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(dir.Path() + "none.txt"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(dir.Path() + "none\\none.txt"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
  EXPECT_EQ(INVALID_HANDLE_VALUE, Open("none.txt", W, 0, OPEN_EXISTING));
  EXPECT_FALSE(dir.Exists("none.txt"));

  const FILETIME past{0x32F20000u, 0x01C3CFFAu};  // 2004-01-01
  ASSERT_TRUE(dir.SetTimes("f.txt", nullptr, nullptr, &past));
  HANDLE h = Open("f.txt", W, 0, OPEN_EXISTING);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  CloseHandle(h);
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(dir.Path() + "f.txt", &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, find);
  FindClose(find);
  EXPECT_EQ(past.dwLowDateTime, data.ftLastWriteTime.dwLowDateTime);
  EXPECT_EQ(past.dwHighDateTime, data.ftLastWriteTime.dwHighDateTime);
  EXPECT_EQ("x", dir.ReadFile("f.txt"));
  SetFileAttributesA(dir.Path() + "ro.txt", FILE_ATTRIBUTE_NORMAL);
}

struct Identity {
  DWORD volume, high, low;
  bool operator==(const Identity& o) const {
    return volume == o.volume && high == o.high && low == o.low;
  }
};

// As the walk asks it: no access, backup semantics.
bool IdentityOf(const CString& folder, Identity* id) {
  HANDLE h = CreateFileA(folder, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(h, &info) != FALSE;
  CloseHandle(h);
  if (!ok) return false;
  EXPECT_TRUE(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) << folder.GetString();
  *id = Identity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

TEST_F(FilesTest, FoldersOpenOnlyForTheirIdentity) {
  ASSERT_TRUE(dir.MakeFolder("real"));
  ASSERT_TRUE(dir.MakeFolder("real\\inner"));
  EXPECT_EQ(INVALID_HANDLE_VALUE, Open("real", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  Identity real, inner, back;
  ASSERT_TRUE(IdentityOf(dir.Path() + "real", &real));
  ASSERT_TRUE(IdentityOf(dir.Path() + "real\\inner", &inner));
  ASSERT_TRUE(IdentityOf(dir.Path() + "real\\inner\\..", &back));
  EXPECT_TRUE(real == back);
  EXPECT_FALSE(real == inner);
  EXPECT_EQ(real.volume, inner.volume);
}

// File indexes are numbered per volume: a folder is the pair of its volume's
// serial number and its index, and each volume has a serial of its own.
TEST_F(FilesTest, EachVolumeHasItsOwnSerialNumber) {
  const CString other = dir.OtherVolume();
  ASSERT_FALSE(other.IsEmpty());
  ASSERT_TRUE(dir.MakeFolder("here"));
  ASSERT_TRUE(CreateDirectoryA(other + "there", nullptr));
  Identity here, there, otherRoot;
  ASSERT_TRUE(IdentityOf(dir.Path() + "here", &here));
  ASSERT_TRUE(IdentityOf(other + "there", &there));
  ASSERT_TRUE(IdentityOf(other, &otherRoot));
  EXPECT_NE(here.volume, there.volume);
  EXPECT_EQ(otherRoot.volume, there.volume);
  EXPECT_FALSE(otherRoot == there);
}

TEST_F(FilesTest, HandlesThatAreNoLongerValidAreRefused) {
  ASSERT_TRUE(dir.WriteFile("f.txt", "x"));
  HANDLE h = Open("f.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  ASSERT_TRUE(CloseHandle(h));
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  char c;
  DWORD n;
  EXPECT_FALSE(ReadFile(h, &c, 1, &n, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_EQ(INVALID_SET_FILE_POINTER, SetFilePointer(h, 0, nullptr, FILE_END));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  // A find handle is not for CloseHandle.
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(dir.Path() + "*", &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, find);
  EXPECT_FALSE(CloseHandle(find));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_TRUE(FindClose(find));
}

}  // namespace
