// GetFileRelease: the release a program file's version resource gives, or
// nothing for a file without one.
#include <gtest/gtest.h>

#include "AcadExe.h"
#include "TestDrive.h"
#include "TestPlatform.h"
#include "platform/framework/FileVersion.h"

namespace {

TEST(FileRelease, MajorAndMinorOfTheFixedFileVersion) {
  CTestFolder dir;
  ASSERT_TRUE(dir.WriteFile("2004.exe", testacad::ExeImage(16, 0)));
  ASSERT_TRUE(dir.WriteFile("2008.exe", testacad::ExeImage(17, 1)));
  WORD major = 0, minor = 9;
  ASSERT_TRUE(GetFileRelease(dir.Path() + "2004.exe", major, minor));
  EXPECT_EQ(16, major);
  EXPECT_EQ(0, minor);
  ASSERT_TRUE(GetFileRelease(dir.Path() + "2008.exe", major, minor));
  EXPECT_EQ(17, major);
  EXPECT_EQ(1, minor);
  ResetPlatform();
}

TEST(FileRelease, NoneForAFileWithoutAVersionResource) {
  CTestFolder dir;
  ASSERT_TRUE(dir.WriteFile("plain.exe", "MZ"));
  WORD major = 7, minor = 7;
  EXPECT_FALSE(GetFileRelease(dir.Path() + "plain.exe", major, minor));
  EXPECT_FALSE(GetFileRelease(dir.Path() + "missing.exe", major, minor));
  EXPECT_EQ(7, major);  // untouched
  EXPECT_EQ(7, minor);
  ResetPlatform();
}

}  // namespace
