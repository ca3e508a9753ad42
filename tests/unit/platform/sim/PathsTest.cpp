/*
 * Checks that Windows path spellings reach the right files below the mapped root, and which error
 * the calls give when they do not. The SimDriveTest fixture supplies a temporary folder as C:\;
 * tests fill it through Write and Mkdir and then ask through the Win32 calls. The drive mapping
 * and the current directory persist from one call to the next, so the order of steps within a test
 * matters.
 */
#include <cstdlib>
#include <cstring>

#include "SimDrive.h"

namespace {

using PathsTest = SimDriveTest;

TEST_F(PathsTest, NamesMatchExactlyElseWithoutCase) {
  Mkdir("Program Files/AutoCAD");
  Write("Program Files/AutoCAD/acad.exe", "x");
  // Between them these vary letter case, slash direction and a doubled separator. The last names
  // no drive and resolves on the current one, C:.
  const char* spellings[] = {
      "C:\\Program Files\\AutoCAD\\acad.exe", "c:/program files/autocad/ACAD.EXE",
      "C:\\PROGRAM FILES/AutoCAD\\\\acad.exe", "\\Program Files\\AutoCAD\\acad.exe"};
  for (const char* s : spellings) {
    EXPECT_EQ(root + "/Program Files/AutoCAD/acad.exe", SimPosixPath(s)) << s;
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE), GetFileAttributesA(s)) << s;
  }
  // Two names that differ only in case: the exact one wins.
  Write("Case.txt", "upper");
  // Needs a case-sensitive host file system; elsewhere this write would land in the file made just
  // above.
  Write("case.txt", "lower");
  EXPECT_EQ(root + "/case.txt", SimPosixPath("C:\\case.txt"));
  EXPECT_EQ(root + "/Case.txt", SimPosixPath("C:\\Case.txt"));
}

TEST_F(PathsTest, NothingOutsideTheDriveIsReached) {
  Mkdir("a");
  struct Case {
    const char* path;
    DWORD error;
  };
  // A ".." that climbs above the root is refused, not clamped to C:\. In "C:\a\..\..\outside.txt"
  // the first ".." cancels "a" and the second would leave the drive.
  const Case cases[] = {
      {"C:\\..\\outside.txt", ERROR_ACCESS_DENIED},
      {"C:\\a\\..\\..\\outside.txt", ERROR_ACCESS_DENIED},
      {"C:/../../etc/passwd", ERROR_ACCESS_DENIED},
      {"D:\\file.txt", ERROR_PATH_NOT_FOUND},
      {"\\\\server\\share\\file.txt", ERROR_BAD_PATHNAME},
      {"C:\\missing\\file.txt", ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    // CREATE_ALWAYS would make the file if a path slipped through, which the check on the parent
    // folder below would then notice.
    HANDLE h = CreateFileA(c.path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    EXPECT_EQ(INVALID_HANDLE_VALUE, h) << c.path;
    EXPECT_EQ(c.error, GetLastError()) << c.path;
    char full[MAX_PATH];
    if (c.error == ERROR_ACCESS_DENIED) {
      EXPECT_EQ(0u, GetFullPathNameA(c.path, MAX_PATH, full, nullptr)) << c.path;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(root).parent_path() / "outside.txt"));
  EXPECT_EQ(0, SimOpenFileHandles());
  // ".." inside the drive is fine.
  EXPECT_TRUE(CreateDirectoryA("C:\\a\\..\\b", nullptr));
  EXPECT_TRUE(Exists("b"));
}

TEST_F(PathsTest, UnmappedDriveHasNoFiles) {
  SimMapDriveC(nullptr);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("C:\\"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
}

TEST_F(PathsTest, EnvironmentMapsTheDriveWithoutACall) {
  Write("marker.txt", "m");
  // Drops the fixture's own mapping, so the marker can be found only through the variable.
  SimReset();
  setenv("QUILLMARK_DRIVE_C", root.c_str(), 1);
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("C:\\marker.txt"));
  unsetenv("QUILLMARK_DRIVE_C");
  SimReset();
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("C:\\marker.txt"));
}

TEST_F(PathsTest, CurrentDirectoryIsAWindowsPath) {
  Mkdir("addin/sub");
  Write("addin/sub/f.txt", "f");
  char buffer[MAX_PATH];
  EXPECT_EQ(3u, GetCurrentDirectoryA(MAX_PATH, buffer));
  EXPECT_STREQ("C:\\", buffer);

  // The trailing backslash is dropped, giving 8 characters, while the root keeps its own and
  // counts 3.
  ASSERT_TRUE(SimSetCurrentDirectory("C:\\addin\\"));
  EXPECT_EQ(8u, GetCurrentDirectoryA(MAX_PATH, buffer));
  EXPECT_STREQ("C:\\addin", buffer);
  // Too small a buffer: the size needed, NUL included, and nothing written.
  std::memset(buffer, 'x', sizeof buffer);
  // "C:\addin" needs 8 characters and a NUL, so 8 bytes are one too few. Success returns the
  // length without the NUL, this case the size with it.
  EXPECT_EQ(9u, GetCurrentDirectoryA(8, buffer));
  EXPECT_EQ('x', buffer[0]);

  // Relative names and bare names resolve against it.
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("sub\\f.txt"));
  // Without a backslash after the colon the name is relative to the current directory of C:, not
  // to its root.
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("C:sub\\f.txt"));
  ASSERT_TRUE(SetCurrentDirectoryA("sub"));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("f.txt"));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("..\\sub\\f.txt"));

  EXPECT_FALSE(SetCurrentDirectoryA("C:\\missing"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  EXPECT_FALSE(SetCurrentDirectoryA("C:\\addin\\sub\\f.txt"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_DIRECTORY), GetLastError());
  // Both failed calls must leave the directory set by the earlier "sub" step.
  GetCurrentDirectoryA(MAX_PATH, buffer);
  EXPECT_STREQ("C:\\addin\\sub", buffer);
}

TEST_F(PathsTest, FullPathNames) {
  ASSERT_TRUE(SimSetCurrentDirectory("C:\\"));
  Mkdir("cur");
  ASSERT_TRUE(SimSetCurrentDirectory("C:\\cur"));
  struct Case {
    const char* in;
    const char* full;
    const char* filePart;  // null: none
  };
  // The names need not exist: this is work on text alone. "a\b\..\c" loses "b" to the "..", and a
  // result ending in a backslash has no file part.
  const Case cases[] = {
      {"*.*", "C:\\cur\\*.*", "*.*"},
      {"a\\b\\..\\c", "C:\\cur\\a\\c", "c"},
      {"C:/x/y/", "C:\\x\\y\\", nullptr},
      {"C:\\x\\.", "C:\\x", "x"},
      {"\\top", "C:\\top", "top"},
      {"C:\\", "C:\\", nullptr},
      {"..", "C:\\", nullptr},
  };
  for (const Case& c : cases) {
    char buffer[MAX_PATH];
    // Starts non-null, so a null afterwards shows that the call cleared it.
    char* filePart = buffer;
    const DWORD n = GetFullPathNameA(c.in, MAX_PATH, buffer, &filePart);
    EXPECT_EQ(std::strlen(c.full), n) << c.in;
    EXPECT_STREQ(c.full, buffer) << c.in;
    if (c.filePart)
      EXPECT_STREQ(c.filePart, filePart) << c.in;
    else
      EXPECT_EQ(nullptr, filePart) << c.in;
  }
  char small[4];
  // 13 characters and the NUL make 14, far more than the 4 bytes offered.
  EXPECT_EQ(std::strlen("C:\\cur\\longer") + 1,
            GetFullPathNameA("longer", sizeof small, small, nullptr));
}

}  // namespace
