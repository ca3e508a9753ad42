// How the stand-in maps Windows paths to POSIX: drive C: alone, mapped by
// a call or the environment; names matched exactly before without case;
// nothing outside the mapped folder reached.
#include <cstdlib>

#include "SimDrive.h"

namespace {

using PathsSimTest = SimDriveTest;

TEST_F(PathsSimTest, NamesMatchExactlyElseWithoutCase) {
  Write("Program Files/AutoCAD/acad.exe", "x");
  EXPECT_EQ(root + "/Program Files/AutoCAD/acad.exe",
            SimPosixPath("c:/program files/autocad/ACAD.EXE"));
  // Two names that differ only in case: the exact one wins.
  Write("Case.txt", "upper");
  Write("case.txt", "lower");
  EXPECT_EQ(root + "/case.txt", SimPosixPath("C:\\case.txt"));
  EXPECT_EQ(root + "/Case.txt", SimPosixPath("C:\\Case.txt"));
}

TEST_F(PathsSimTest, NothingOutsideTheDriveIsReached) {
  struct Case {
    const char* path;
    DWORD error;  // ERROR_SUCCESS: made inside the drive
  };
  const Case cases[] = {
      {"C:\\..\\outside.txt", ERROR_SUCCESS},
      {"C:/../../etc/passwd", ERROR_PATH_NOT_FOUND},
      {"D:\\file.txt", ERROR_PATH_NOT_FOUND},
      {"\\\\server\\share\\file.txt", ERROR_BAD_PATHNAME},
  };
  for (const Case& c : cases) {
    HANDLE h = CreateFileA(c.path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    EXPECT_EQ(c.error == ERROR_SUCCESS, h != INVALID_HANDLE_VALUE) << c.path;
    EXPECT_EQ(c.error, GetLastError()) << c.path;
    CloseHandle(h);
  }
  EXPECT_TRUE(Exists("outside.txt"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(root).parent_path() / "outside.txt"));
  EXPECT_EQ(0, SimOpenFileHandles());
}

TEST_F(PathsSimTest, UnmappedDriveHasNoFiles) {
  SimMapDriveC(nullptr);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("C:\\"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
}

TEST_F(PathsSimTest, EnvironmentMapsTheDriveWithoutACall) {
  Write("marker.txt", "m");
  SimReset();
  setenv("QUILLMARK_DRIVE_C", root.c_str(), 1);
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("C:\\marker.txt"));
  unsetenv("QUILLMARK_DRIVE_C");
  SimReset();
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("C:\\marker.txt"));
}

TEST_F(PathsSimTest, CurrentDirectorySetThroughTheControlApi) {
  Mkdir("addin");
  char buffer[MAX_PATH];
  EXPECT_EQ(3u, GetCurrentDirectoryA(MAX_PATH, buffer));
  EXPECT_STREQ("C:\\", buffer);
  ASSERT_TRUE(SimSetCurrentDirectory("C:\\addin\\"));
  EXPECT_EQ(8u, GetCurrentDirectoryA(MAX_PATH, buffer));
  EXPECT_STREQ("C:\\addin", buffer);
  EXPECT_FALSE(SimSetCurrentDirectory("C:\\missing"));
}

}  // namespace
