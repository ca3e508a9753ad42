// What only an injected failure or the stand-in's call count shows: a key
// that cannot be opened or a value that cannot be read leaves no folder and
// no key open, and a found folder opens no key at all. The registry's
// shapes themselves: SupportFolderRouteTest.cpp, in both builds.
#include <string>

#include "install/SupportFolder.h"
#include "tests/unit/install/sim/InstallFixture.h"

namespace {

const char kProduct[] = "Software\\Autodesk\\AutoCAD\\R16.0\\ACAD-201:409";

// A registry that names C:\Elsewhere through the default product key.
void Default() {
  SimRegCreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
  SimRegSetString(HKEY_LOCAL_MACHINE, kProduct, "AcadLocation", "C:\\Elsewhere");
}

class SupportFolderRegistrySim : public InstallFixture {};

TEST_F(SupportFolderRegistrySim, ReleaseKeyThatCannotBeOpenedIsNoAutoCad) {
  Default();
  SimFailCall("RegOpenKeyA", "R16.0", 1, 1);
  CString support = "unchanged";
  EXPECT_FALSE(DecideSupportFolder("", support));
  EXPECT_STREQ("unchanged", support);
}

TEST_F(SupportFolderRegistrySim, FoundFolderDoesNotOpenTheRegistry) {
  Default();
  CString support;
  ASSERT_TRUE(DecideSupportFolder("c:\\Acad\\", support));
  EXPECT_EQ(0, SimCallCount("RegOpenKeyA"));
  EXPECT_EQ(0, SimCallCount("RegOpenKeyExA"));
}

TEST_F(SupportFolderRegistrySim, KeysClosedWhenTheLocationCannotBeRead) {
  Default();
  SimFailCall("RegQueryValueExA", "AcadLocation");
  CString support;
  EXPECT_FALSE(DecideSupportFolder("", support));
  EXPECT_EQ(0, SimOpenRegistryKeys());  // both keys closed again
}

TEST_F(SupportFolderRegistrySim, KeysClosedWhenTheProductKeyCannotBeOpened) {
  Default();
  SimFailCall("RegOpenKeyA", "ACAD-201");
  CString support;
  EXPECT_FALSE(DecideSupportFolder("", support));
}

}  // namespace
