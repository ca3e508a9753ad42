// CPathParts in the double-byte code pages 932 and 936: a byte 0x5C, "/",
// a blank or a quote that is the second byte of a character is no
// separator, blank or quote to the split, the directory components, the
// separator check, or the argument list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimCodePage.h"
#include "fileutil/PathParts.h"

namespace {

const UINT kBoth = 0;  // a row that holds in 932 and 936 alike

std::string Trace(UINT codePage, const char* text) {
  return std::to_string(codePage) + " [" + text + "]";
}

TEST(CPathPartsCodePage, SplitsPathsWithSecondBytesThatLookLikeSeparators) {
  struct {
    UINT codePage;
    const char* text;
    BOOL folder;
    const char* location;
    const char* title;
    const char* extension;
    std::vector<std::string> components;
    BOOL relative;
  } const cases[] = {
      // c:\ソフト\ソ.exe
      {kBoth,
       "c:\\\x83\x5C\x83t\x83g\\\x83\x5C.exe",
       FALSE,
       "c:\\\x83\x5C\x83t\x83g\\",
       "\x83\x5C",
       "exe",
       {"\x83\x5C\x83t\x83g"},
       FALSE},
      // "/" after a lead byte is its second byte: kept, not turned into "\".
      {kBoth, "c:/\x83\x5C/\x83/f", FALSE, "c:\\\x83\x5C\\", "\x83/f", "", {"\x83\x5C"}, FALSE},
      {kBoth, "\\\\\x83\x5C\\s\\f", FALSE, "\\\\\x83\x5C\\s\\", "f", "", {"\x83\x5C", "s"}, FALSE},
      {kBoth, "\x83\x5C\\f", FALSE, "\x83\x5C\\", "f", "", {"\x83\x5C"}, TRUE},
      // Folder mode: a name ending in 0x5C still gets its separator.
      {kBoth, "c:\\\x83\x5C", TRUE, "c:\\\x83\x5C\\", "", "", {"\x83\x5C"}, FALSE},
      {kBoth, "c:\\\x83\x5C\\", TRUE, "c:\\\x83\x5C\\", "", "", {"\x83\x5C"}, FALSE},
      {932, "c:\\\xB1\\f", FALSE, "c:\\\xB1\\", "f", "", {"\xB1"}, FALSE},
      {936, "c:\\\xB1\\f", FALSE, "c:\\", "\xB1\\f", "", {}, FALSE},
  };
  for (UINT codePage : {932u, 936u}) {
    CSimCodePage inCodePage(codePage);
    for (const auto& c : cases) {
      if (c.codePage != kBoth && c.codePage != codePage) continue;
      SCOPED_TRACE(Trace(codePage, c.text));
      CPathParts parts(c.text, c.folder, FALSE);
      EXPECT_STREQ(c.location, parts.GetLocation());
      const CString fileName = parts.GetFileName();
      EXPECT_STREQ(c.title, fileName.Left(fileName.GetLength() - parts.GetExtension().GetLength()));
      EXPECT_STREQ(c.extension, parts.GetExtension().Mid(1));
      EXPECT_STREQ(parts.GetLocation() + fileName, parts.GetPathText());
      EXPECT_EQ(c.relative, parts.IsRelative());
      ASSERT_EQ(static_cast<int>(c.components.size()), parts.GetDirectoryCount());
      for (size_t i = 0; i < c.components.size(); ++i)
        EXPECT_STREQ(c.components[i].c_str(), parts.GetDirectory(static_cast<int>(i)));
    }
  }
}

TEST(CPathPartsCodePage, AddSeparatorLooksAtTheLastCharacter) {
  struct {
    UINT codePage;
    const char* text;
    const char* back;
    const char* forward;
  } const cases[] = {
      {kBoth, "c:\\\x83\x5C", "c:\\\x83\x5C\\", "c:\\\x83\x5C/"},
      {kBoth, "c:\\\x83\x5C\\", "c:\\\x83\x5C\\", "c:\\\x83\x5C\\"},
      {kBoth, "a\x83/", "a\x83/\\", "a\x83//"},
      {kBoth, "\x83\x83\\", "\x83\x83\\", "\x83\x83\\"},
      {kBoth, "\x83", "\x83\\", "\x83/"},
      {932, "\xB1\\", "\xB1\\", "\xB1\\"},
      {936, "\xB1\\", "\xB1\\\\", "\xB1\\/"},
  };
  for (UINT codePage : {932u, 936u}) {
    CSimCodePage inCodePage(codePage);
    for (const auto& c : cases) {
      if (c.codePage != kBoth && c.codePage != codePage) continue;
      SCOPED_TRACE(Trace(codePage, c.text));
      EXPECT_STREQ(c.back, CPathParts::AddSeparator(c.text, FALSE));
      EXPECT_STREQ(c.forward, CPathParts::AddSeparator(c.text, TRUE));
    }
  }
}

TEST(CPathPartsCodePage, CommandLineBlanksAndQuotesAfterLeadBytes) {
  struct Element {
    std::string name, value;
  };
  struct {
    const char* line;
    const char* pathText;
    const char* argumentText;
    std::vector<Element> elements;
  } const cases[] = {
      // The blank of "\x83 " is inside the path and inside the switch.
      {"c:\\\x83 \\run.exe /n\x83 v", "c:\\\x83 \\run.exe", "/n\x83 v", {{"n\x83 v", ""}}},
      // The quote of "\x83\"" closes nothing.
      {"run.exe \"a\x83\" b\" c", "run.exe", "\"a\x83\" b\" c", {{"", "a\x83\" b"}, {"", "c"}}},
      // Nor is the blank of "\x83 " trimmed off the end.
      {"run.exe -o v\x83 ", "run.exe", "-o v\x83 ", {{"o", "v\x83 "}}},
  };
  for (UINT codePage : {932u, 936u}) {
    CSimCodePage inCodePage(codePage);
    for (const auto& c : cases) {
      SCOPED_TRACE(Trace(codePage, c.line));
      CPathParts parts(c.line, FALSE, TRUE);
      EXPECT_STREQ(c.pathText, parts.GetPathText());
      EXPECT_STREQ(c.argumentText, parts.GetArgument(-1, FALSE));
      ASSERT_EQ(static_cast<int>(c.elements.size()), parts.GetArgumentCount());
      for (size_t i = 0; i < c.elements.size(); ++i) {
        EXPECT_STREQ(c.elements[i].name.c_str(), parts.GetArgument(static_cast<int>(i), TRUE));
        EXPECT_STREQ(c.elements[i].value.c_str(), parts.GetArgument(static_cast<int>(i), FALSE));
      }
      // A path with no blank of its own is joined unquoted and reads back.
      const CString joined = parts.GetFullPath(TRUE, FALSE);
      CPathParts again(joined, FALSE, TRUE);
      EXPECT_STREQ(c.pathText, again.GetPathText());
      EXPECT_STREQ(c.argumentText, again.GetArgument(-1, FALSE));
    }
  }
  CSimCodePage inCodePage(932);
  EXPECT_STREQ("c:\\\x83 \\run.exe /q",
               CPathParts("c:\\\x83 \\run.exe /q", FALSE, TRUE).GetFullPath(TRUE, FALSE));
}

}  // namespace
