// The stand-in's side of CopyFileA: a copy keeps the DOS attributes it
// reads from POSIX, and a fault can name either end of the copy.
#include <sys/stat.h>

#include "SimDrive.h"

namespace {

using CopyFileSimTest = SimDriveTest;

TEST_F(CopyFileSimTest, KeepsDosAttributesAndWriteBits) {
  Write("a.txt", "a");
  ASSERT_TRUE(SimSetDosAttributes("C:\\a.txt", FILE_ATTRIBUTE_HIDDEN));
  Write("ro.txt", "r");
  chmod((root + "/ro.txt").c_str(), 0444);
  ASSERT_TRUE(CopyFileA("C:\\a.txt", "C:\\b.txt", FALSE));
  ASSERT_TRUE(CopyFileA("C:\\ro.txt", "C:\\ro2.txt", FALSE));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN), GetFileAttributesA("C:\\b.txt"));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE),
            GetFileAttributesA("C:\\ro2.txt"));
}

TEST_F(CopyFileSimTest, FaultSubjectNamesBothEnds) {
  Write("a.txt", "a");
  SimFailCall("CopyFileA", "-> C:\\b.txt", 1, -1, ERROR_DISK_FULL);
  EXPECT_TRUE(CopyFileA("C:\\a.txt", "C:\\c.txt", FALSE));
  EXPECT_FALSE(CopyFileA("C:\\a.txt", "C:\\b.txt", FALSE));
  EXPECT_EQ(static_cast<DWORD>(ERROR_DISK_FULL), GetLastError());
  EXPECT_FALSE(Exists("b.txt"));
}

}  // namespace
