// The path helpers in the double-byte code pages 932 (Japanese) and 936
// (Simplified Chinese), where "\x83\x5C" is one character and 0x5C no
// separator. 0x83 is a lead byte in both; 0xB1 (a single-byte katakana in
// 932) and 0xFD only in 936; 0x80 in neither. What the
// rows expect is what the system's own helpers give (Wine 8), which the
// Windows test build checks against these same helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SimCodePage.h"
#include "platform/framework/ShellPath.h"

namespace {

const UINT kBoth = 0;  // a row that holds in 932 and 936 alike

TEST(ShellPathCodePage, GetArgsAndRemoveArgsStepByCharacter) {
  struct {
    UINT codePage;
    const char* text;
    const char* arguments;
    const char* removed;
  } const cases[] = {
      // A blank that is a second byte separates nothing.
      {kBoth, "a\x83 b", "", "a\x83 b"},
      // ... nor is it the trailing blank that goes; a blank after it is.
      {kBoth, "a\x83 ", "", "a\x83 "},
      {kBoth, "a\x83  ", "", "a\x83 "},
      {kBoth, "a\x83 \x83  b", "b", "a\x83 \x83 "},
      // A quote that is a second byte neither opens nor closes.
      {kBoth, "\x83\"a b", "b", "\x83\"a"},
      {kBoth, "\"\x83\" b", "", "\"\x83\" b"},
      {kBoth, "\"\x83\"\" b", "b", "\"\x83\"\""},
      // A lead byte before the terminator is a character of its own.
      {kBoth, "a \x83", "\x83", "a"},
      {kBoth, "\x83", "", "\x83"},
      {932, "\xB1 b", "b", "\xB1"},
      {936, "\xB1 b", "", "\xB1 b"},
      {kBoth, "\x80 b", "b", "\x80"},
  };
  for (UINT codePage : {932u, 936u}) {
    CSimCodePage inCodePage(codePage);
    for (const auto& c : cases) {
      if (c.codePage != kBoth && c.codePage != codePage) continue;
      SCOPED_TRACE(std::to_string(codePage) + " [" + c.text + "]");
      char buffer[32];
      std::strcpy(buffer, c.text);
      EXPECT_STREQ(c.arguments, qm::PathGetArgsA(static_cast<LPCTSTR>(buffer)));
      qm::PathRemoveArgsA(buffer);
      EXPECT_STREQ(c.removed, buffer);
    }
  }
}

// The system's looks at the last byte alone, so a quote that is the second
// byte of a character still closes.
TEST(ShellPathCodePage, UnquoteSpacesLooksAtTheFirstAndLastByte) {
  CSimCodePage inCodePage(932);
  struct {
    const char* text;
    const char* expected;
  } const cases[] = {
      {"\"a\x83\"", "a\x83"}, {"\"\x83\"", "\x83"}, {"\"\x83", "\"\x83"}, {"\"", ""},
      {"\x83\"", "\x83\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char buffer[16];
    std::strcpy(buffer, c.text);
    EXPECT_EQ(std::strcmp(c.text, c.expected) != 0, qm::PathUnquoteSpacesA(buffer));
    EXPECT_STREQ(c.expected, buffer);
  }
}

TEST(ShellPathCodePage, SplitPathFindsSeparatorsByCharacterAndTheDotByByte) {
  struct {
    UINT codePage;
    const char* text;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
  } const cases[] = {
      // c:\ソフト.bin: the 0x5C of ソ is no separator.
      {kBoth, "c:\\\x83\x5C\x83t\x83g.bin", "c:", "\\", "\x83\x5C\x83t\x83g", ".bin"},
      // A folder named ソ, and one named ソ\ (its own separator after it).
      {kBoth, "c:\\\x83\x5C\\f.txt", "c:", "\\\x83\x5C\\", "f", ".txt"},
      {kBoth, "\\\x83\x5C\x83\x5C", "", "\\", "\x83\x5C\x83\x5C", ""},
      {kBoth, "\\\x83\x83\\f", "", "\\\x83\x83\\", "f", ""},
      // Any byte but NUL after a lead byte is its second: "/" too.
      {kBoth, "a\x83/b", "", "", "a\x83/b", ""},
      // The dot is looked for byte by byte, even the second of a pair.
      {kBoth, "a\x83.b", "", "", "a\x83", ".b"},
      {kBoth, "a.\x83.", "", "", "a.\x83", "."},
      // A lead byte at the end stands alone.
      {kBoth, "a\\\x83", "", "a\\", "\x83", ""},
      {kBoth, "c:\x83", "c:", "", "\x83", ""},
      // The drive is the first two bytes, whatever the first is.
      {kBoth, "\x83:\\f", "\x83:", "\\", "f", ""},
      {kBoth, "x\x83:", "", "", "x\x83:", ""},
      {932, "\xB1\\f", "", "\xB1\\", "f", ""},
      {936, "\xB1\\f", "", "", "\xB1\\f", ""},
      {kBoth, "\x80\\f", "", "\x80\\", "f", ""},
      {932, "\xFD\\f", "", "\xFD\\", "f", ""},
      {936, "\xFD\\f", "", "", "\xFD\\f", ""},
  };
  for (UINT codePage : {932u, 936u}) {
    CSimCodePage inCodePage(codePage);
    for (const auto& c : cases) {
      if (c.codePage != kBoth && c.codePage != codePage) continue;
      SCOPED_TRACE(std::to_string(codePage) + " [" + c.text + "]");
      char drive[qm::kMaxDrive], dir[qm::kMaxDir], fname[qm::kMaxFname], ext[qm::kMaxExt];
      qm::_splitpath(c.text, drive, dir, fname, ext);
      EXPECT_STREQ(c.drive, drive);
      EXPECT_STREQ(c.dir, dir);
      EXPECT_STREQ(c.fname, fname);
      EXPECT_STREQ(c.ext, ext);
    }
  }
}

// Where the system's fails, this one cuts; never inside a character, and
// the directory only at a separator of its own.
TEST(ShellPathCodePage, SplitPathCutsLongPartsAtWholeCharacters) {
  CSimCodePage inCodePage(932);
  char drive[qm::kMaxDrive], dir[qm::kMaxDir], fname[qm::kMaxFname], ext[qm::kMaxExt];
  const std::string pairs(128 * 2, '\x83');  // 128 characters "\x83\x83"
  qm::_splitpath(pairs.c_str(), drive, dir, fname, ext);
  EXPECT_EQ(254u, std::strlen(fname));
  qm::_splitpath(("f." + pairs).c_str(), drive, dir, fname, ext);
  EXPECT_EQ(255u, std::strlen(ext));  // the dot and 127 characters

  // The separator that would just fit is the second byte of ソ.
  const std::string folder = "\\" + std::string(252, 'a') + "\x83\x5C";
  qm::_splitpath((folder + "\\f").c_str(), drive, dir, fname, ext);
  EXPECT_STREQ("\\", dir);
  EXPECT_STREQ("f", fname);
}

}  // namespace
