// SameFolder: the registry's AutoCAD folder against the folder of a match,
// however each is written; by character in the double-byte code pages.
#include <gtest/gtest.h>

#include "SimCodePage.h"
#include "install/AcadIdentity.h"

namespace {

struct FolderPair {
  UINT codePage;
  const char* a;
  const char* b;
  bool same;
};

TEST(SameFolder, WrittenDifferentlyOrReallyAnother) {
  const FolderPair cases[] = {
      {1252, "C:\\Program Files\\AutoCAD 2004", "c:\\program files\\autocad 2004\\", true},
      {1252, "C:\\Program Files\\AutoCAD 2004\\\\", "C:\\Program Files\\AutoCAD 2004", true},
      {1252, "C:\\\\Program Files\\\\AutoCAD 2004", "C:\\Program Files\\AutoCAD 2004\\", true},
      {1252, "C:/Program Files/AutoCAD 2004/", "C:\\Program Files\\AutoCAD 2004\\", true},
      {1252, "C:\\Program Files\\AutoCAD 2004", "C:\\Program Files\\AutoCAD 2004 - Copy\\", false},
      {1252, "C:\\Program Files\\AutoCAD 2004", "C:\\Program Files\\Copy of AutoCAD 2004\\", false},
      {1252, "C:\\Program Files\\AutoCAD 2004", "C:\\Program Files\\AutoCAD 2008\\", false},
      {1252, "C:\\AutoCAD", "C:\\", false},
      {1252, "", "", false},  // nothing names no folder
      // Only letters are folded: "{" and "~" are not "[" and "^".
      {1252, "C:\\PROGRA~1\\ACAD{1}", "c:\\progra~1\\acad{1}", true},
      {1252, "C:\\PROGRA~1\\ACAD{1}", "C:\\PROGRA^1\\ACAD[1]", false},
      // 932: "\x83\x5C" is one character; its second byte is no separator.
      {932, "C:\\A\x83\x5C", "C:\\A\x83", false},
      {932, "C:\\\x83\x5C\\", "C:\\\x83\x5C", true},
      // A second byte in the range of the ASCII letters is not folded.
      {932, "C:\\\x83\x61", "C:\\\x83\x41", false},
      {932, "C:\\\x83\x61\\acad", "c:\\\x83\x61\\ACAD\\", true},
      // In 1252 the same bytes are two characters, the second a separator.
      {1252, "C:\\A\x83\x5C", "C:\\A\x83", true},
  };
  for (const FolderPair& c : cases) {
    CSimCodePage codePage(c.codePage);
    EXPECT_EQ(c.same, SameFolder(c.a, c.b)) << c.codePage << " [" << c.a << "] [" << c.b << "]";
    EXPECT_EQ(c.same, SameFolder(c.b, c.a)) << c.codePage << " [" << c.b << "] [" << c.a << "]";
  }
}

}  // namespace
