// SetDllDirectoryA("") takes the current folder out of the DLL search, and
// SetDllDirectoryA(NULL) puts the default order back: two different calls.
// Shown with a DLL that only the current folder holds.
#include <gtest/gtest.h>

#include <string>

#include "TestDrive.h"
#include "TestPlatform.h"

namespace {

typedef BOOL(WINAPI* SetDllDirectoryAFn)(LPCSTR);

bool LoadsFromTheCurrentFolder() {
  HMODULE h = ::LoadLibraryA("qmcwdcanary.dll");
  if (!h) return false;
  ::FreeLibrary(h);
  return true;
}

}  // namespace

TEST(DllDirectory, AnEmptyTextTakesTheCurrentFolderOutAndNullPutsItBack) {
  auto setDirectory = reinterpret_cast<SetDllDirectoryAFn>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "SetDllDirectoryA")));
  ASSERT_NE(nullptr, setDirectory);
  CTestFolder folder;
  ASSERT_TRUE(::CopyFileA(QM_CANARY_DLL, folder.Path() + "qmcwdcanary.dll", FALSE));
  CTestCurrentDirectory inFolder(folder.Path());
  ASSERT_TRUE(inFolder.IsSet());

  EXPECT_TRUE(LoadsFromTheCurrentFolder());  // the default order searches it
  ASSERT_TRUE(setDirectory(""));
  // As Windows documents it; Wine keeps searching the current folder
  // (docs/platform-differences.md).
  EXPECT_EQ(OnWine(), LoadsFromTheCurrentFolder());
  ASSERT_TRUE(setDirectory(nullptr));
  EXPECT_TRUE(LoadsFromTheCurrentFolder());
}
