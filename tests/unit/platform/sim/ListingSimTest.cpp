// What the stand-in's listing reads from POSIX, as Wine reads it: DOS
// attributes in the user.DOSATTRIB extended attribute, write bits, links;
// creation times set through the control API; injected faults. A folder
// that cannot be read is a fault too: tests run as root, who reads them all.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../Listing.h"
#include "SimDrive.h"

namespace {

using ListingSimTest = SimDriveTest;

TEST_F(ListingSimTest, AttributesFromPosixAsWineReadsThem) {
  Mkdir("dir/sub");
  Write("dir/plain.txt", "12345");
  Write("dir/ro.txt", "");
  chmod((root + "/dir/ro.txt").c_str(), 0444);
  Write("dir/noarchive.txt", "");
  ASSERT_TRUE(SimSetDosAttributes("C:\\dir\\noarchive.txt", 0));
  Write("dir/system.txt", "");
  ASSERT_TRUE(
      SimSetDosAttributes("C:\\dir\\system.txt", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE));
  symlink((root + "/dir/sub").c_str(), (root + "/dir/folderlink").c_str());
  symlink((root + "/dir/plain.txt").c_str(), (root + "/dir/filelink").c_str());
  symlink((root + "/dir/gone").c_str(), (root + "/dir/dangling").c_str());

  const std::vector<Entry> entries = List("C:\\dir\\*");
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY),
            AttrsOf(entries, "ro.txt"));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL), AttrsOf(entries, "noarchive.txt"));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE),
            AttrsOf(entries, "system.txt"));
  EXPECT_EQ(0x410u, AttrsOf(entries, "folderlink"));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE), AttrsOf(entries, "filelink"));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, AttrsOf(entries, "dangling"));
  EXPECT_EQ(0x410u, GetFileAttributesA("C:\\dir\\folderlink"));
}

TEST_F(ListingSimTest, CreationTimeSetThroughTheControlApi) {
  Write("f.bin", "x");
  const FILETIME created = {0x11111100u, 0x01d00000u};
  ASSERT_TRUE(SimSetFileTimes("C:\\f.bin", &created, nullptr, nullptr));
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA("C:\\f.bin", &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  FindClose(h);
  EXPECT_EQ(created.dwLowDateTime, data.ftCreationTime.dwLowDateTime);
  EXPECT_EQ(created.dwHighDateTime, data.ftCreationTime.dwHighDateTime);
}

TEST_F(ListingSimTest, InjectedFaultsHitTheirFormOnly) {
  Mkdir("dir");
  Write("dir/a.txt", "");
  WIN32_FIND_DATAA data;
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
  EXPECT_EQ(0, SimOpenFindHandles());
}

}  // namespace
