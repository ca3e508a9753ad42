// version.dll's three calls, loaded as the program loads them (by full path
// from the system folder) and asked for a program file's fixed file
// version: the test's AutoCAD program files of each release, and files
// that have no version resource.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AcadExe.h"
#include "TestDrive.h"
#include "TestPlatform.h"

namespace {

typedef DWORD(WINAPI* SizeFn)(LPCSTR, LPDWORD);
typedef BOOL(WINAPI* InfoFn)(LPCSTR, DWORD, DWORD, LPVOID);
typedef BOOL(WINAPI* QueryFn)(LPCVOID, LPCSTR, LPVOID*, PUINT);

template <class Fn>
Fn Lookup(HMODULE module, LPCSTR name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

class VersionInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().IsEmpty());
    char path[MAX_PATH];
    const UINT n = ::GetSystemDirectoryA(path, MAX_PATH);
    ASSERT_TRUE(n > 0 && n < MAX_PATH - 13);
    std::strcat(path, "\\version.dll");
    module = ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_TRUE(module != nullptr);
    size = Lookup<SizeFn>(module, "GetFileVersionInfoSizeA");
    info = Lookup<InfoFn>(module, "GetFileVersionInfoA");
    query = Lookup<QueryFn>(module, "VerQueryValueA");
    ASSERT_TRUE(size && info && query);
  }
  void TearDown() override {
    if (module) ::FreeLibrary(module);
    ResetPlatform();
  }

  // The fixed file info's file version, or "none" where a call fails.
  std::string FileVersion(const char* rel) {
    const CString path = dir.Path() + rel;
    DWORD handle = 1;
    const DWORD needed = size(path, &handle);
    EXPECT_EQ(0u, handle) << rel;
    if (needed == 0) return "none";
    std::string block(needed, '\0');
    if (!info(path, 0, needed, &block[0])) return "info failed";
    LPVOID value = nullptr;
    UINT length = 0;
    if (!query(block.data(), "\\", &value, &length)) return "query failed";
    if (length < sizeof(VS_FIXEDFILEINFO)) return "short";
    const VS_FIXEDFILEINFO* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    if (fixed->dwSignature != VS_FFI_SIGNATURE) return "no signature";
    return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionLS));
  }

  CTestFolder dir;
  HMODULE module = nullptr;
  SizeFn size = nullptr;
  InfoFn info = nullptr;
  QueryFn query = nullptr;
};

TEST_F(VersionInfo, FixedFileVersionOfEachRelease) {
  struct Case {
    uint16_t major, minor;
    const char* expected;
  };
  const Case cases[] = {{16, 0, "16.0.0.0"},
                        {16, 1, "16.1.0.0"},
                        {16, 2, "16.2.0.0"},
                        {17, 0, "17.0.0.0"},
                        {17, 1, "17.1.0.0"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(dir.WriteFile("acad.exe", testacad::ExeImage(c.major, c.minor)));
    EXPECT_EQ(c.expected, FileVersion("acad.exe"));
  }
}

// A placeholder "MZ" file, an empty one, a folder and a missing name all
// give no size, so no block is ever read.
TEST_F(VersionInfo, FilesWithoutAVersionResourceGiveNoSize) {
  ASSERT_TRUE(dir.WriteFile("plain.exe", "MZ placeholder for AutoCAD 2004\n"));
  ASSERT_TRUE(dir.WriteFile("empty.exe", ""));
  std::string headerOnly = testacad::ExeImage(16, 0).substr(0, 0x200);  // the tree cut off
  ASSERT_TRUE(dir.WriteFile("cut.exe", headerOnly));
  ASSERT_TRUE(dir.MakeFolder("folder.exe"));
  for (const char* rel : {"plain.exe", "empty.exe", "cut.exe", "folder.exe", "missing.exe"})
    EXPECT_EQ("none", FileVersion(rel)) << rel;
}

}  // namespace
