// GetFileRelease on the stand-in: version.dll comes from the system folder
// by full path and goes again; where it or one of its calls cannot be had,
// the file's release is unknown, never guessed.
#include <gtest/gtest.h>

#include <string>

#include "AcadExe.h"
#include "TestDrive.h"
#include "platform/framework/FileVersion.h"
#include "platform/sim/Control.h"

namespace {

class FileReleaseSim : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.WriteFile("acad.exe", testacad::ExeImage(16, 0))); }
  void TearDown() override { SimReset(); }
  BOOL Release() { return GetFileRelease(dir.Path() + "acad.exe", major, minor); }

  CTestFolder dir;
  WORD major = 0, minor = 0;
};

TEST_F(FileReleaseSim, LoadsVersionDllFromTheSystemFolderAndFreesIt) {
  SimSetSystemDirectory("C:\\WinNT\\System32");
  ASSERT_TRUE(Release());
  EXPECT_EQ(16, major);
  const SimDllSearch state = SimGetDllSearch();
  ASSERT_EQ(1u, state.loads.size());
  EXPECT_EQ("C:\\WinNT\\System32\\version.dll", state.loads[0].name);
  EXPECT_EQ(static_cast<DWORD>(LOAD_WITH_ALTERED_SEARCH_PATH), state.loads[0].flags);
  EXPECT_EQ(1, state.frees);
}

TEST_F(FileReleaseSim, UnknownWhenVersionDllOrACallIsMissing) {
  struct Case {
    const char* call;
    const char* subject;
  };
  const Case cases[] = {
      {"GetSystemDirectoryA", nullptr},
      {"LoadLibraryExA", "version.dll"},
      {"GetProcAddress", "GetFileVersionInfoSizeA"},
      {"GetProcAddress", "GetFileVersionInfoA"},
      {"GetProcAddress", "VerQueryValueA"},
      {"GetFileVersionInfoSizeA", nullptr},
      {"GetFileVersionInfoA", nullptr},
      {"VerQueryValueA", nullptr},
  };
  for (const Case& c : cases) {
    SimFailCall(c.call, c.subject);
    EXPECT_FALSE(Release()) << c.call << " " << (c.subject ? c.subject : "");
    SimClearFaults();
    ASSERT_TRUE(Release()) << c.call;  // the fault alone made the difference
  }
  const SimDllSearch state = SimGetDllSearch();
  int loaded = 0;
  for (const SimDllLoad& load : state.loads) loaded += load.loaded ? 1 : 0;
  EXPECT_EQ(loaded, state.frees);  // every path frees what it loaded
}

// A system folder so long that "\version.dll" would not fit: nothing is
// loaded from a cut path.
TEST_F(FileReleaseSim, NoLoadFromACutPath) {
  SimSetSystemDirectory(("C:\\" + std::string(MAX_PATH - 12, 'w')).c_str());
  EXPECT_FALSE(Release());
  EXPECT_TRUE(SimGetDllSearch().loads.empty());
}

}  // namespace
