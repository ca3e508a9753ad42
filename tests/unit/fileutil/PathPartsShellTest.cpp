// The portable path helpers that CPathParts splits with.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/framework/ShellPath.h"

namespace {

// Arguments start right after the first blank outside quotes, and only that one blank is used up:
// "run  " ends in two, so its arguments are " " while "run" is left in front. Quotes toggle, so in
// the row with a doubled quote the blank before b lies inside a reopened pair and the split falls
// before c.
TEST(ShellPath, GetArgsAndRemoveArgs) {
  struct {
    const char* text;
    const char* arguments;
    const char* removed;
  } const cases[] = {
      {"", "", ""},
      {"run", "", "run"},
      {"run ", "", "run"},
      {"run  ", " ", "run"},
      {"run a b", "a b", "run"},
      {"\"a b\" c", "c", "\"a b\""},
      {"\"a b c", "", "\"a b c"},
      {"\"a\"\" b\" c", "c", "\"a\"\" b\""},
      {" x", "x", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char buffer[64];
    std::strcpy(buffer, c.text);
    // The arguments are read first because PathRemoveArgsA then cuts the same buffer in place.
    EXPECT_STREQ(c.arguments, qm::PathGetArgsA(static_cast<LPCTSTR>(buffer)));
    qm::PathRemoveArgsA(buffer);
    EXPECT_STREQ(c.removed, buffer);
  }
}

// A null text is no text: nothing is read or written through it, and the
// parts of a split come back empty.
TEST(ShellPath, NullTextsAreLeftAlone) {
  EXPECT_EQ(nullptr, qm::PathGetArgsA(static_cast<LPCTSTR>(nullptr)));
  EXPECT_EQ(nullptr, qm::PathGetArgsA(static_cast<LPTSTR>(nullptr)));
  qm::PathRemoveArgsA(nullptr);
  EXPECT_FALSE(qm::PathUnquoteSpacesA(nullptr));
  // Each buffer starts as "x", so an empty string afterwards shows that the split wrote a
  // terminator there.
  char drive[qm::kMaxDrive] = "x", dir[qm::kMaxDir] = "x", fname[qm::kMaxFname] = "x",
       ext[qm::kMaxExt] = "x";
  qm::_splitpath(nullptr, drive, dir, fname, ext);
  EXPECT_STREQ("", drive);
  EXPECT_STREQ("", dir);
  EXPECT_STREQ("", fname);
  EXPECT_STREQ("", ext);
}

// The rule is "begins and ends with a double quote": a lone quote does both
// and goes, as the system's does.
TEST(ShellPath, UnquoteSpacesRemovesOnlyAnEnclosingPair) {
  struct {
    const char* text;
    const char* expected;
  } const cases[] = {
      {"\"a b\"", "a b"}, {"\"\"", ""},           {"\"", ""}, {"\"a", "\"a"},
      {"a\"", "a\""},     {"\"\"a\"\"", "\"a\""}, {"a", "a"}, {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char buffer[16];
    std::strcpy(buffer, c.text);
    // The return value tells whether anything was removed, so it is expected to be true just where
    // the two columns differ: a lone quote becomes empty and gives true, while a text with only an
    // opening quote stays and gives false.
    EXPECT_EQ(std::strcmp(c.text, c.expected) != 0, qm::PathUnquoteSpacesA(buffer));
    EXPECT_STREQ(c.expected, buffer);
  }
}

// A drive is two characters of which the second is a colon, whatever the first is. The extension
// starts at the last dot behind the last separator: x.y.z gives x.y and .z, but the dot in a.b\c
// belongs to the directory. Separators stay in the form given.
TEST(ShellPath, SplitPath) {
  struct {
    const char* text;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
  } const cases[] = {
      {"c:\\a\\b.c", "c:", "\\a\\", "b", ".c"},
      {"c:/a\\b/f", "c:", "/a\\b/", "f", ""},
      {"c:", "c:", "", "", ""},
      {"c", "", "", "c", ""},
      {"x.y.z", "", "", "x.y", ".z"},
      {"a.b\\c", "", "a.b\\", "c", ""},
      {"\\:f", "\\:", "", "f", ""},
      {".", "", "", "", "."},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char drive[qm::kMaxDrive], dir[qm::kMaxDir], fname[qm::kMaxFname], ext[qm::kMaxExt];
    qm::_splitpath(c.text, drive, dir, fname, ext);
    EXPECT_STREQ(c.drive, drive);
    EXPECT_STREQ(c.dir, dir);
    EXPECT_STREQ(c.fname, fname);
    EXPECT_STREQ(c.ext, ext);
  }
  // Any output may be left out.
  char fname[qm::kMaxFname];
  qm::_splitpath("c:\\a\\f.x", nullptr, nullptr, fname, nullptr);
  EXPECT_STREQ("f", fname);
}

TEST(ShellPath, SplitPathKeepsEachPartWithinItsBuffer) {
  char drive[qm::kMaxDrive], dir[qm::kMaxDir], fname[qm::kMaxFname], ext[qm::kMaxExt];
  const std::string longName(600, 'n');
  qm::_splitpath(("c:\\" + longName + "." + longName).c_str(), drive, dir, fname, ext);
  EXPECT_EQ(255u, std::strlen(fname));
  // This length includes the dot, so 254 of the 600 letters remain.
  EXPECT_EQ(255u, std::strlen(ext));
  EXPECT_EQ('.', ext[0]);

  // A component too long for the directory buffer is left out of it.
  qm::_splitpath(("\\" + longName + "\\f").c_str(), drive, dir, fname, ext);
  EXPECT_STREQ("\\", dir);
  EXPECT_STREQ("f", fname);
  // With no leading separator there is no whole component that fits, so the directory is empty
  // rather than a cut name.
  qm::_splitpath((longName + "\\f").c_str(), drive, dir, fname, ext);
  EXPECT_STREQ("", dir);
  EXPECT_STREQ("f", fname);
  const std::string fits = "\\" + std::string(253, 'a') + "\\";
  qm::_splitpath((fits + "b\\f").c_str(), drive, dir, fname, ext);
  EXPECT_STREQ(fits.c_str(), dir);
}

}  // namespace
