// Paths in the Japanese and Chinese ANSI code pages, where the second byte
// of a character may be 0x5C, a backslash's: a folder whose name ends in
// such a character has no separator yet, and the walk builds every folder's
// path with AddSeparator. Only the stand-in can switch the code page inside
// a test; the walk over such names under Wine is in the e2e configurations
// cp932 and cp936.
#include <gtest/gtest.h>

#include <string>

#include "fileutil/PathParts.h"
#include "platform/sim/Control.h"

namespace {

class PathPartsCodePage : public ::testing::Test {
 protected:
  void TearDown() override { SimSetAnsiCodePage(1252); }
};

// ソ is 83 5C and 表 95 5C in 932; 乗 is 81 5C in 936. 0xB1 is a whole
// character (half-width katakana) in 932 but a lead byte in 936.
TEST_F(PathPartsCodePage, AddSeparatorStepsOverDoubleByteCharacters) {
  struct {
    UINT codePage;
    const char* text;
    BOOL forward;
    const char* expected;
  } const cases[] = {
      {932, "c:\\\x83\x5C", FALSE, "c:\\\x83\x5C\\"},
      {932, "c:\\\x83\x5C", TRUE, "c:\\\x83\x5C/"},
      {932, "c:\\\x83\x74\x95\x5C", FALSE, "c:\\\x83\x74\x95\x5C\\"},
      {932, "c:\\\x83\x5C\\", FALSE, "c:\\\x83\x5C\\"},
      {932, "c:\\\x83\x5C/", FALSE, "c:\\\x83\x5C/"},
      {932, "\\", FALSE, "\\"},
      {932, "c:\\\xB1\\", FALSE, "c:\\\xB1\\"},
      {936, "c:\\\xB1\\", FALSE, "c:\\\xB1\\\\"},
      {936, "c:\\\x81\x5C", FALSE, "c:\\\x81\x5C\\"},
      {936, "c:\\a\\", FALSE, "c:\\a\\"},
      {1252, "c:\\\x83\x5C", FALSE, "c:\\\x83\x5C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("code page " + std::to_string(c.codePage) + ": " + c.text);
    ASSERT_TRUE(SimSetAnsiCodePage(c.codePage));
    EXPECT_STREQ(c.expected, CPathParts::AddSeparator(c.text, c.forward));
  }
}

// A path splits at its separators only, never inside a character: as a
// file path and as a folder path, with such a character first, inside or
// last in a name. In 1252 the same bytes hold two more separators.
TEST_F(PathPartsCodePage, PathsSplitBetweenCharacters) {
  struct {
    UINT codePage;
    const char* text;
    BOOL folder;
    const char* location;
    const char* fileName;
  } const cases[] = {
      // ソフト表 (83 5C 83 74 83 67 95 5C), as a folder
      {932, "c:\\\x83\x5C\x83\x74\x83\x67\x95\x5C", TRUE,
       "c:\\\x83\x5C\x83\x74\x83\x67\x95\x5C\\", ""},
      // ソフ, as a folder: its second byte is no separator
      {932, "c:\\\x83\x5C\x83\x74", TRUE, "c:\\\x83\x5C\x83\x74\\", ""},
      // ソ\表.txt
      {932, "c:\\\x83\x5C\\\x95\x5C.txt", FALSE, "c:\\\x83\x5C\\", "\x95\x5C.txt"},
      // 乗\acad.exe
      {936, "c:\\\x81\x5C\\acad.exe", FALSE, "c:\\\x81\x5C\\", "acad.exe"},
      {1252, "c:\\\x83\x5C\\\x95\x5C" "b.txt", FALSE, "c:\\\x83\\\\\x95\\", "b.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("code page " + std::to_string(c.codePage) + ": " + c.text);
    ASSERT_TRUE(SimSetAnsiCodePage(c.codePage));
    CPathParts parts(c.text, c.folder, FALSE);
    EXPECT_STREQ(c.location, parts.GetLocation());
    EXPECT_STREQ(c.fileName, parts.GetFileName());
  }
}

TEST_F(PathPartsCodePage, OnlyKnownPagesAreTaken) {
  EXPECT_FALSE(SimSetAnsiCodePage(65001));
  EXPECT_TRUE(SimSetAnsiCodePage(936));
}

}  // namespace
