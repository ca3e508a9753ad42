#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileutil/PathParts.h"

namespace {

struct SplitCase {
  const char* text;
  BOOL folder;
  const char* drive;
  const char* directory;
  const char* title;
  const char* extension;  // without its dot
  const char* location;
  const char* fileName;
  const char* pathText;
  std::vector<std::string> components;
  BOOL relative;
  BOOL driveAbsolute;
};

// clang-format off
const SplitCase kSplitCases[] = {
    {"c:\\Program Files\\AutoCAD 2004\\acad.exe", FALSE, "c:", "\\Program Files\\AutoCAD 2004\\",
     "acad", "exe", "c:\\Program Files\\AutoCAD 2004\\", "acad.exe",
     "c:\\Program Files\\AutoCAD 2004\\acad.exe", {"Program Files", "AutoCAD 2004"}, FALSE, TRUE},
    {"c:/a/b/f.txt", FALSE, "c:", "\\a\\b\\", "f", "txt", "c:\\a\\b\\", "f.txt",
     "c:\\a\\b\\f.txt", {"a", "b"}, FALSE, TRUE},
    {"\"c:\\x y\\f.txt\"", FALSE, "c:", "\\x y\\", "f", "txt", "c:\\x y\\", "f.txt",
     "c:\\x y\\f.txt", {"x y"}, FALSE, TRUE},
    {"", FALSE, "", "", "", "", "", "", "", {}, FALSE, FALSE},
    {"\"\"", FALSE, "", "", "", "", "", "", "", {}, FALSE, FALSE},
    {"c:\\a\\make", FALSE, "c:", "\\a\\", "make", "", "c:\\a\\", "make", "c:\\a\\make", {"a"},
     FALSE, TRUE},
    {"c:\\a\\f.", FALSE, "c:", "\\a\\", "f", "", "c:\\a\\", "f", "c:\\a\\f", {"a"}, FALSE, TRUE},
    {"c:\\a\\x.tar.gz", FALSE, "c:", "\\a\\", "x.tar", "gz", "c:\\a\\", "x.tar.gz",
     "c:\\a\\x.tar.gz", {"a"}, FALSE, TRUE},
    {"c:\\a.b\\f", FALSE, "c:", "\\a.b\\", "f", "", "c:\\a.b\\", "f", "c:\\a.b\\f", {"a.b"},
     FALSE, TRUE},
    // No title, so the extension is not kept either.
    {"c:\\a\\.cfg", FALSE, "c:", "\\a\\", "", "", "c:\\a\\", "", "c:\\a\\", {"a"}, FALSE, TRUE},
    {"a\\b\\f.txt", FALSE, "", "a\\b\\", "f", "txt", "a\\b\\", "f.txt", "a\\b\\f.txt",
     {"a", "b"}, TRUE, FALSE},
    {"f.txt", FALSE, "", "", "f", "txt", "", "f.txt", "f.txt", {}, FALSE, FALSE},
    {"c:f.txt", FALSE, "c:", "", "f", "txt", "c:", "f.txt", "c:f.txt", {}, FALSE, TRUE},
    {"c:a\\b\\f", FALSE, "c:", "a\\b\\", "f", "", "c:a\\b\\", "f", "c:a\\b\\f", {"a", "b"},
     TRUE, FALSE},
    {"c:\\f.txt", FALSE, "c:", "\\", "f", "txt", "c:\\", "f.txt", "c:\\f.txt", {}, FALSE, TRUE},
    {"\\\\srv\\share\\f.txt", FALSE, "", "\\\\srv\\share\\", "f", "txt", "\\\\srv\\share\\",
     "f.txt", "\\\\srv\\share\\f.txt", {"srv", "share"}, FALSE, FALSE},
    {"c:\\a\\\\b\\f", FALSE, "c:", "\\a\\\\b\\", "f", "", "c:\\a\\\\b\\", "f", "c:\\a\\\\b\\f",
     {"a", "", "b"}, FALSE, TRUE},
    // Rooted without a drive: only the one "\" is skipped.
    {"\\a\\b\\f", FALSE, "", "\\a\\b\\", "f", "", "\\a\\b\\", "f", "\\a\\b\\f", {"a", "b"},
     FALSE, FALSE},
    {"/a/b/", FALSE, "", "\\a\\b\\", "", "", "\\a\\b\\", "", "\\a\\b\\", {"a", "b"}, FALSE,
     FALSE},
    // A quote that opens but does not close is part of the name.
    {"\"c:\\a\\f", FALSE, "", "\"c:\\a\\", "f", "", "\"c:\\a\\", "f", "\"c:\\a\\f",
     {"\"c:", "a"}, TRUE, FALSE},
    // Folder mode: the last component, dot and all, joins the directory.
    {"c:\\a\\b", TRUE, "c:", "\\a\\b\\", "", "", "c:\\a\\b\\", "", "c:\\a\\b\\", {"a", "b"},
     FALSE, TRUE},
    {"c:\\a\\b\\", TRUE, "c:", "\\a\\b\\", "", "", "c:\\a\\b\\", "", "c:\\a\\b\\", {"a", "b"},
     FALSE, TRUE},
    {"c:\\a\\b.c", TRUE, "c:", "\\a\\b.c\\", "", "", "c:\\a\\b.c\\", "", "c:\\a\\b.c\\",
     {"a", "b.c"}, FALSE, TRUE},
    {"c:/a/b.c/", TRUE, "c:", "\\a\\b.c\\", "", "", "c:\\a\\b.c\\", "", "c:\\a\\b.c\\",
     {"a", "b.c"}, FALSE, TRUE},
    {"b", TRUE, "", "b\\", "", "", "b\\", "", "b\\", {"b"}, TRUE, FALSE},
    {"c:b.x", TRUE, "c:", "b.x\\", "", "", "c:b.x\\", "", "c:b.x\\", {"b.x"}, TRUE, FALSE},
    {"c:", TRUE, "c:", "", "", "", "c:", "", "c:", {}, FALSE, TRUE},
    {"", TRUE, "", "", "", "", "", "", "", {}, FALSE, FALSE},
};
// clang-format on

TEST(CPathParts, SplitsAndJoinsTheTableOfPaths) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(std::string("text [") + c.text + "] folder " + std::to_string(c.folder));
    CPathParts parts(c.text, c.folder, FALSE);
    // The drive and the title read as what the location and the file name
    // hold in front of the directory and the extension.
    const CString location = parts.GetLocation();
    const CString fileName = parts.GetFileName();
    EXPECT_STREQ(c.drive, location.Left(location.GetLength() - parts.GetDirectory(-1).GetLength()));
    EXPECT_STREQ(c.directory, parts.GetDirectory(-1));
    EXPECT_STREQ(c.directory, parts.GetDirectory(-7));
    EXPECT_STREQ(c.title, fileName.Left(fileName.GetLength() - parts.GetExtension().GetLength()));
    EXPECT_EQ(c.title[0] != '\0', parts.HasTitle());
    EXPECT_STREQ(c.extension[0] ? (std::string(".") + c.extension).c_str() : "",
                 parts.GetExtension());
    EXPECT_STREQ(c.location, parts.GetLocation());
    EXPECT_STREQ(c.fileName, parts.GetFileName());
    EXPECT_STREQ(c.pathText, parts.GetPathText());
    EXPECT_STREQ(c.pathText, parts.GetFullPath(FALSE, FALSE));
    EXPECT_STREQ(c.text, parts.GetFullPath(FALSE, TRUE));
    EXPECT_EQ(c.relative, parts.IsRelative());
    EXPECT_EQ(c.driveAbsolute, parts.IsDriveAbsolute());
    ASSERT_EQ(static_cast<int>(c.components.size()), parts.GetDirectoryCount());
    for (size_t i = 0; i < c.components.size(); ++i)
      EXPECT_STREQ(c.components[i].c_str(), parts.GetDirectory(static_cast<int>(i)));
    EXPECT_STREQ("", parts.GetDirectory(parts.GetDirectoryCount()));
    // Asking again reads the same cached list.
    EXPECT_EQ(static_cast<int>(c.components.size()), parts.GetDirectoryCount());
    // Without arguments there is nothing to split.
    EXPECT_EQ(0, parts.GetArgumentCount());
    EXPECT_STREQ("", parts.GetArgument(-1, FALSE));
  }
}

// The drive is the one part the table cannot read apart from the location.
TEST(CPathParts, DriveIsTwoCharactersEndingInAColon) {
  EXPECT_TRUE(CPathParts("c:", FALSE, FALSE).IsDriveAbsolute());
  EXPECT_STREQ("c:", CPathParts("c:", FALSE, FALSE).GetLocation());
  CPathParts noDrive("cc:\\f", FALSE, FALSE);
  EXPECT_FALSE(noDrive.IsDriveAbsolute());
  EXPECT_TRUE(noDrive.IsRelative());
  EXPECT_STREQ("cc:\\", noDrive.GetDirectory(-1));
}

TEST(CPathParts, NullTextIsEmpty) {
  CPathParts parts(nullptr, FALSE, TRUE);
  EXPECT_STREQ("", parts.GetPathText());
  EXPECT_STREQ("", parts.GetFullPath(TRUE, TRUE));
  EXPECT_EQ(0, parts.GetDirectoryCount());
  EXPECT_EQ(0, parts.GetArgumentCount());
}

TEST(CPathParts, PathTextStaysValidAndFollowsTheParts) {
  CPathParts parts("c:/a/f.txt", FALSE, FALSE);
  LPCTSTR text = parts.GetPathText();
  const CString copy = parts.GetFullPath(TRUE, TRUE);
  EXPECT_STREQ("c:\\a\\f.txt", text);
  EXPECT_STREQ("c:/a/f.txt", copy);
  // A copied object owns its own text.
  CPathParts other(parts);
  EXPECT_STREQ("c:\\a\\f.txt", other.GetPathText());
  EXPECT_STREQ("c:\\a\\f.txt", text);
}

TEST(CPathParts, AddSeparator) {
  struct {
    const char* text;
    BOOL forward;
    const char* expected;
  } const cases[] = {
      {"", FALSE, ""},
      {"", TRUE, ""},
      {"c:\\a", FALSE, "c:\\a\\"},
      {"c:\\a", TRUE, "c:\\a/"},
      {"c:\\a\\", FALSE, "c:\\a\\"},
      {"c:\\a\\", TRUE, "c:\\a\\"},
      {"c:\\a/", FALSE, "c:\\a/"},
      {"c:\\a/", TRUE, "c:\\a/"},
      {"c:", FALSE, "c:\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " forward " + std::to_string(c.forward));
    EXPECT_STREQ(c.expected, CPathParts::AddSeparator(c.text, c.forward));
  }
  EXPECT_STREQ("", CPathParts::AddSeparator(nullptr, FALSE));
}

// The working copy holds MAX_PATH characters with its terminator.
TEST(CPathParts, RefusesATextThatDoesNotFitMaxPath) {
  const std::string fits = "c:\\" + std::string(MAX_PATH - 1 - 9, 'd') + "\\f.txt";
  ASSERT_EQ(static_cast<size_t>(MAX_PATH - 1), fits.size());
  CPathParts accepted(fits.c_str(), FALSE, FALSE);
  EXPECT_STREQ(fits.c_str(), accepted.GetPathText());

  for (BOOL folder : {FALSE, TRUE})
    for (BOOL arguments : {FALSE, TRUE}) {
      for (const std::string& text : {fits + "x", fits + std::string(5000, 'y'),
                                      // with " /q": exactly MAX_PATH characters
                                      fits.substr(0, MAX_PATH - 3)}) {
        SCOPED_TRACE((text + " /q").size());
        CPathParts refused((text + " /q").c_str(), folder, arguments);
        EXPECT_STREQ((text + " /q").c_str(), refused.GetFullPath(FALSE, TRUE));
        EXPECT_STREQ("", refused.GetPathText());
        EXPECT_STREQ("", refused.GetLocation());
        EXPECT_STREQ("", refused.GetFileName());
        EXPECT_FALSE(refused.HasTitle());
        EXPECT_FALSE(refused.IsRelative());
        EXPECT_EQ(0, refused.GetDirectoryCount());
        EXPECT_EQ(0, refused.GetArgumentCount());
        EXPECT_STREQ("", refused.GetArgument(-1, FALSE));
      }
    }
}

TEST(CPathParts, CutsPartsLongerThanTheirLimit) {
  // A title and an extension (with its dot) keep 255 characters.
  CPathParts longTitle(std::string(258, 't').c_str(), FALSE, FALSE);
  EXPECT_STREQ(std::string(255, 't').c_str(), longTitle.GetFileName());
  CPathParts longExt(("f." + std::string(257, 'e')).c_str(), FALSE, FALSE);
  EXPECT_STREQ(("f." + std::string(254, 'e')).c_str(), longExt.GetFileName());

  // A directory is cut back to its last separator within 255 characters,
  // so it still names a folder and the file name stays apart.
  const std::string first = "\\" + std::string(150, 'a') + "\\";
  const std::string text = "c:" + first + std::string(103, 'b') + "\\f";
  ASSERT_EQ(static_cast<size_t>(MAX_PATH - 1), text.size());
  CPathParts longDir(text.c_str(), FALSE, FALSE);
  EXPECT_STREQ(first.c_str(), longDir.GetDirectory(-1));
  EXPECT_STREQ("f", longDir.GetFileName());
  EXPECT_STREQ(("c:" + first + "f").c_str(), longDir.GetPathText());
  EXPECT_EQ(1, longDir.GetDirectoryCount());
}

// One double quote both begins and ends the text: unquoted, nothing is
// left, so every part is empty; the input keeps its quote.
TEST(CPathParts, LoneQuoteUnquotesToNothing) {
  for (BOOL folder : {FALSE, TRUE}) {
    CPathParts parts("\"", folder, FALSE);
    EXPECT_STREQ("", parts.GetPathText());
    EXPECT_STREQ("", parts.GetLocation());
    EXPECT_FALSE(parts.HasTitle());
    EXPECT_STREQ("\"", parts.GetFullPath(FALSE, TRUE));
  }
  // The blank after the quote is quoted, so no argument; it is cut as the
  // trailing blank, and the quote left alone goes.
  CPathParts line("\" ", FALSE, TRUE);
  EXPECT_STREQ("", line.GetPathText());
  EXPECT_STREQ("", line.GetArgument(-1, FALSE));
}

}  // namespace
