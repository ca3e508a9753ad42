// How the file calls read a path: names without case, either separator,
// ".." never above the root, the current directory, full path names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestDrive.h"
#include "TestPlatform.h"

namespace {

// Google Test builds a new fixture for each test, so every test has a folder of its own. The
// member outlives TearDown, which means ResetPlatform runs while `dir` still exists.
class PathsTest : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body, so the tests can rely on a path that is not empty.
  void SetUp() override { ASSERT_FALSE(dir.Path().IsEmpty()); }
  void TearDown() override { ResetPlatform(); }

  // The fixture's folder without its "\".
  CString Folder() const { return dir.Path().Left(dir.Path().GetLength() - 1); }

  CTestFolder dir;
};

// Works on its own copy, so the caller's string keeps its backslashes.
std::string Slashed(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

TEST_F(PathsTest, NamesMatchWithoutCaseAndEitherSeparator) {
  // A path from the root is on the current drive, which must be C:.
  CTestCurrentDirectory cwd(dir.Path());
  ASSERT_TRUE(cwd.IsSet());
  ASSERT_TRUE(dir.MakeFolder("Program Files"));
  ASSERT_TRUE(dir.MakeFolder("Program Files\\AutoCAD"));
  ASSERT_TRUE(dir.WriteFile("Program Files\\AutoCAD\\acad.exe", "x"));
  std::string lower = std::string(dir.Path());
  // tolower is undefined for negative values, hence the cast for characters above 127.
  for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  CString upper = dir.Path();
  upper.MakeUpper();
  // The third spelling also doubles a separator, which has to count as one. In the last, Mid(2)
  // drops "C:" and keeps the leading "\".
  const std::string spellings[] = {
      std::string(dir.Path()) + "Program Files\\AutoCAD\\acad.exe",
      Slashed(lower + "program files\\autocad\\ACAD.EXE"),
      std::string(upper) + "PROGRAM FILES/AutoCAD\\\\acad.exe",
      // From the root of the current drive.
      std::string(dir.Path().Mid(2)) + "Program Files\\AutoCAD\\acad.exe",
  };
  for (const std::string& s : spellings)
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE), GetFileAttributesA(s.c_str())) << s;
}

// ".." at the root is the root again: nothing above C:\ is reached.
TEST_F(PathsTest, DotDotAboveTheRootStaysAtTheRoot) {
  struct Case {
    const char* in;
    const char* full;
  };
  // The result is worked out from the text alone, so none of these files need exist. In the second
  // case the first ".." cancels "a" and the next finds nothing left to remove.
  const Case cases[] = {
      {"C:\\..\\outside.txt", "C:\\outside.txt"},
      {"C:\\a\\..\\..\\outside.txt", "C:\\outside.txt"},
      {"C:/../../etc/passwd", "C:\\etc\\passwd"},
      {"C:\\..", "C:\\"},
  };
  for (const Case& c : cases) {
    char full[MAX_PATH] = "";
    EXPECT_EQ(std::strlen(c.full), GetFullPathNameA(c.in, MAX_PATH, full, nullptr)) << c.in;
    EXPECT_STREQ(c.full, full) << c.in;
  }
  // The fixture's folder, reached from one level above the root.
  ASSERT_TRUE(dir.WriteFile("marker.txt", "m"));
  // Mid(3) drops "C:\", so a folder "C:\t\" would give "C:\..\t\marker.txt".
  const CString above = CString("C:\\..\\") + dir.Path().Mid(3) + "marker.txt";
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE), GetFileAttributesA(above));
}

TEST_F(PathsTest, CurrentDirectoryIsAWindowsPath) {
  ASSERT_TRUE(dir.MakeFolder("addin"));
  ASSERT_TRUE(dir.MakeFolder("addin\\sub"));
  ASSERT_TRUE(dir.WriteFile("addin\\sub\\f.txt", "f"));
  CTestCurrentDirectory cwd(dir.Path() + "addin\\");
  ASSERT_TRUE(cwd.IsSet());
  const CString addin = dir.Path() + "addin";
  char buffer[MAX_PATH];
  // On success the count leaves out the NUL. Passing that same count as the buffer size below is
  // therefore one byte short.
  EXPECT_EQ(static_cast<DWORD>(addin.GetLength()), GetCurrentDirectoryA(MAX_PATH, buffer));
  EXPECT_STREQ(addin, buffer);
  // Too small a buffer: the size needed, NUL included.
  EXPECT_EQ(static_cast<DWORD>(addin.GetLength() + 1),
            GetCurrentDirectoryA(addin.GetLength(), buffer));

  // Relative names and bare names resolve against it.
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("sub\\f.txt"));
  // A drive without a "\" after it means that drive's current directory, not its root.
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("C:sub\\f.txt"));
  // Itself relative: it moves from addin to addin\sub, which the names below start from.
  ASSERT_TRUE(SetCurrentDirectoryA("sub"));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("f.txt"));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("..\\sub\\f.txt"));

  EXPECT_FALSE(SetCurrentDirectoryA(dir.Path() + "missing"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  // A name that exists but is a file gives a different error from a missing one.
  EXPECT_FALSE(SetCurrentDirectoryA(dir.Path() + "addin\\sub\\f.txt"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_DIRECTORY), GetLastError());
  // Neither failed call may have moved the current directory.
  GetCurrentDirectoryA(MAX_PATH, buffer);
  EXPECT_STREQ(addin + "\\sub", buffer);
}

TEST_F(PathsTest, FullPathNames) {
  ASSERT_TRUE(dir.MakeFolder("cur"));
  CTestCurrentDirectory cwd(dir.Path() + "cur");
  ASSERT_TRUE(cwd.IsSet());
  const CString cur = dir.Path() + "cur";
  // The last part of the folder's path, which ".." from "cur" should report as its file part.
  const CString fixtureName = Folder().Mid(Folder().ReverseFind('\\') + 1);
  struct Case {
    CString in;
    CString full;
    CString filePart;  // empty: none
  };
  const Case cases[] = {
      {"*.*", cur + "\\*.*", "*.*"}, {"a\\b\\..\\c", cur + "\\a\\c", "c"},
      {"..", Folder(), fixtureName}, {"C:/x/y/", "C:\\x\\y\\", ""},
      {"C:\\x\\.", "C:\\x", "x"},    {"\\top", "C:\\top", "top"},
      {"C:\\", "C:\\", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.GetString());
    char buffer[MAX_PATH] = "";
    // Starts non-null, so a null afterwards proves that the call cleared it.
    char* filePart = buffer;
    const DWORD n = GetFullPathNameA(c.in, MAX_PATH, buffer, &filePart);
    EXPECT_EQ(static_cast<DWORD>(c.full.GetLength()), n);
    EXPECT_STREQ(c.full, buffer);
    if (!c.filePart.IsEmpty())
      EXPECT_STREQ(c.filePart, filePart);
    else
      EXPECT_EQ(nullptr, filePart);
  }
  char small[4];
  // The 8 is one for "\", six for "longer" and one for the NUL.
  EXPECT_EQ(static_cast<DWORD>(cur.GetLength()) + 8,
            GetFullPathNameA("longer", sizeof small, small, nullptr));
}

}  // namespace
