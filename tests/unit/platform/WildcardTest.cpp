// The listing's masks, as the search passes the user's mask to it: "*" any
// run, "?" one character, letters without case, "*.*" fitting every name.
#include <gtest/gtest.h>

#include <string>

#include "TestDrive.h"
#include "TestPlatform.h"

namespace {

// Whether listing `mask` in a folder holding `name` lists it. "." and ".."
// are in every folder but a drive's root.
bool Lists(const CTestFolder& dir, int n, const char* mask, const char* name) {
  CString folder;
  folder.Format("c%d", n);
  const std::string entry = name;
  if (!dir.MakeFolder(folder)) return false;
  if (entry != "." && entry != ".." && !dir.WriteFile(folder + "\\" + name, "")) return false;
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(dir.Path() + folder + "\\" + mask, &data);
  bool found = false;
  if (h == INVALID_HANDLE_VALUE) return false;
  do {
    found = found || entry == data.cFileName;
  } while (FindNextFileA(h, &data));
  FindClose(h);
  return found;
}

TEST(Wildcard, MatchesAsTheListingDoes) {
  CTestFolder dir;
  ASSERT_FALSE(dir.Path().IsEmpty());
  struct Case {
    const char* mask;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*", "anything", true},
      {"*", ".", true},
      {"*.*", "noext", true},
      {"*.*", "a.b.c", true},
      {"*.*", "..", true},
      {"acad.exe", "ACAD.EXE", true},
      {"ACAD.EXE", "acad.exe", true},
      {"acad.exe", "acad.exe.bak", false},
      {"acad.exe", "xacad.exe", false},
      {"*.txt", "a.TXT", true},
      {"*.txt", "a.txt.gz", false},
      {"?", "a", true},
      {"?", "ab", false},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"win?.ini", "win.ini", false},
      {"*a*b*", "xxaxxbxx", true},
      {"*a*b*", "xxbxxaxx", false},
      {"a*", "a", true},
      {"*z", "abcz", true},
      {"*z", "abczq", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(c.match, Lists(dir, ++n, c.mask, c.name)) << c.mask << " " << c.name;
  }
  ResetPlatform();
}

}  // namespace
