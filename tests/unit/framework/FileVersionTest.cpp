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

// A version resource without a whole fixed file info, or one whose entry
// claims more than any version block holds, gives no release: such a file
// is never taken for AutoCAD 2004's. Padding within reason still reads.
TEST(FileRelease, NoneForADamagedOrOversizedVersionResource) {
  struct Case {
    const char* name;
    testacad::ExeShape shape;
    bool read;
  };
  Case cases[] = {{"signature.exe", {}, false},
                  {"nofixed.exe", {}, false},
                  {"oversized.exe", {}, false},
                  {"padded.exe", {}, true}};
  cases[0].shape.signature = 0xFEEF0000;
  cases[1].shape.valueLength = 0;
  cases[2].shape.claimedPast = 1024 * 1024;
  cases[3].shape.claimedPast = 4096;
  CTestFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(dir.WriteFile(c.name, testacad::ExeImage(16, 0, c.shape)));
    WORD major = 7, minor = 7;
    EXPECT_EQ(c.read, GetFileRelease(dir.Path() + c.name, major, minor) != FALSE);
    EXPECT_EQ(c.read ? 16 : 7, major);
    EXPECT_EQ(c.read ? 0 : 7, minor);
  }
  ResetPlatform();
}

}  // namespace
