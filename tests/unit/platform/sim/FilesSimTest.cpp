// The stand-in's own side of the file calls: what it reads from POSIX
// (write bits, links), mounted volumes, short writes and injected faults,
// and the handles it counts.
#include <sys/stat.h>
#include <unistd.h>

#include "SimDrive.h"

namespace {

using FilesSimTest = SimDriveTest;

HANDLE Open(const char* path, DWORD access, DWORD share, DWORD disposition,
            DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  return CreateFileA(path, access, share, nullptr, disposition, flags, nullptr);
}

BY_HANDLE_FILE_INFORMATION InfoOf(const char* folder) {
  BY_HANDLE_FILE_INFORMATION info = {};
  HANDLE h = Open(folder, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS);
  EXPECT_NE(INVALID_HANDLE_VALUE, h) << folder;
  EXPECT_TRUE(GetFileInformationByHandle(h, &info)) << folder;
  CloseHandle(h);
  return info;
}

// Without write bits a file is read-only, as Wine keeps the attribute.
TEST_F(FilesSimTest, FileWithoutWriteBitsRefusesWriting) {
  Write("ro.txt", "keep");
  chmod((root + "/ro.txt").c_str(), 0444);
  EXPECT_EQ(INVALID_HANDLE_VALUE, Open("C:\\ro.txt", GENERIC_WRITE, 0, OPEN_EXISTING));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  HANDLE h = Open("C:\\ro.txt", GENERIC_READ, 0, OPEN_EXISTING);
  EXPECT_NE(INVALID_HANDLE_VALUE, h);
  CloseHandle(h);
  EXPECT_EQ("keep", Read("ro.txt"));
}

// A link and its target are one folder.
TEST_F(FilesSimTest, LinkToAFolderHasItsTargetsIdentity) {
  Mkdir("real/inner");
  ASSERT_EQ(0, symlink((root + "/real").c_str(), (root + "/link").c_str()));
  const BY_HANDLE_FILE_INFORMATION real = InfoOf("C:\\real");
  const BY_HANDLE_FILE_INFORMATION link = InfoOf("C:\\link");
  const BY_HANDLE_FILE_INFORMATION inner = InfoOf("C:\\real\\inner");
  EXPECT_EQ(real.dwVolumeSerialNumber, link.dwVolumeSerialNumber);
  EXPECT_EQ(real.nFileIndexLow, link.nFileIndexLow);
  EXPECT_EQ(real.nFileIndexHigh, link.nFileIndexHigh);
  EXPECT_NE(real.nFileIndexLow, inner.nFileIndexLow);
  EXPECT_EQ(0, SimOpenFileHandles());
}

// As on NTFS, every volume's root folder has the same file index, and the
// serial number alone tells them apart; below a mount the volume is the
// mounted one, whichever way the path goes.
TEST_F(FilesSimTest, MountedVolumesRepeatTheRootsIndex) {
  Mkdir("data/AutoCAD");
  Mkdir("other");
  ASSERT_TRUE(SimMountVolume("C:\\data"));
  ASSERT_TRUE(SimMountVolume("C:\\other"));
  EXPECT_FALSE(SimMountVolume("C:\\missing"));
  EXPECT_FALSE(SimMountVolume("C:\\"));
  ASSERT_EQ(0, symlink((root + "/data/AutoCAD").c_str(), (root + "/alias").c_str()));
  const BY_HANDLE_FILE_INFORMATION drive = InfoOf("C:\\");
  const BY_HANDLE_FILE_INFORMATION data = InfoOf("C:\\data");
  const BY_HANDLE_FILE_INFORMATION other = InfoOf("C:\\other");
  const BY_HANDLE_FILE_INFORMATION below = InfoOf("C:\\data\\AutoCAD");
  const BY_HANDLE_FILE_INFORMATION alias = InfoOf("C:\\alias");
  for (const BY_HANDLE_FILE_INFORMATION* r : {&data, &other}) {
    EXPECT_EQ(drive.nFileIndexHigh, r->nFileIndexHigh);
    EXPECT_EQ(drive.nFileIndexLow, r->nFileIndexLow);
    EXPECT_NE(drive.dwVolumeSerialNumber, r->dwVolumeSerialNumber);
  }
  EXPECT_NE(data.dwVolumeSerialNumber, other.dwVolumeSerialNumber);
  EXPECT_EQ(data.dwVolumeSerialNumber, below.dwVolumeSerialNumber);
  EXPECT_NE(data.nFileIndexLow, below.nFileIndexLow);
  EXPECT_EQ(below.dwVolumeSerialNumber, alias.dwVolumeSerialNumber);
  EXPECT_EQ(below.nFileIndexLow, alias.nFileIndexLow);
  // The folder a volume is mounted on is a reparse point, as NTFS lists it.
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
            GetFileAttributesA("C:\\data"));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY), GetFileAttributesA("C:\\data\\AutoCAD"));
}

TEST_F(FilesSimTest, ShortWriteWritesLessAndSucceeds) {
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
  EXPECT_EQ("abcdijkl", Read("acad.rx"));
}

TEST_F(FilesSimTest, InjectedFaultsHitOnlyTheirPath) {
  Write("ACAD.RX", "");
  Write("other.txt", "");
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
  EXPECT_EQ(2, SimCallCount("CreateFileA"));
}

TEST_F(FilesSimTest, HandlesOfEachKindAreCountedApart) {
  Write("f.txt", "x");
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA("C:\\*", &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, find);
  HANDLE file = Open("C:\\f.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  // A file handle is not for FindClose, and a find handle not for CloseHandle.
  EXPECT_FALSE(FindClose(file));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_FALSE(CloseHandle(find));
  EXPECT_EQ(1, SimOpenFileHandles());
  EXPECT_EQ(1, SimOpenFindHandles());
  EXPECT_EQ(2, SimOpenHandleCount());
  EXPECT_TRUE(FindClose(find));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(0, SimOpenHandleCount());
}

}  // namespace
