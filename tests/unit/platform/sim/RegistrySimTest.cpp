// The stand-in's hive through its control API: roots kept apart, keys that
// deny a right, injected faults, open keys counted.
#include <gtest/gtest.h>

#include "platform/sim/Control.h"
#include "platform/win32.h"

namespace {

const char kAcad[] = "Software\\Autodesk\\AutoCAD\\R16.0";

// Resetting on both sides keeps keys, denials and faults from leaking between tests. The open keys
// are counted before the reset, so a test that forgets a RegCloseKey fails.
class RegistrySimTest : public ::testing::Test {
 protected:
  void SetUp() override { SimReset(); }
  void TearDown() override {
    EXPECT_EQ(0, SimOpenRegistryKeys());
    SimReset();
  }
};

TEST_F(RegistrySimTest, RootsAreApart) {
  SimRegSetString(HKEY_CURRENT_USER, "Software\\A", "v", "user");
  EXPECT_FALSE(SimRegKeyExists(HKEY_LOCAL_MACHINE, "Software\\A"));
  EXPECT_TRUE(SimRegKeyExists(HKEY_CURRENT_USER, "software\\a"));
  BYTE data[8];
  DWORD size = sizeof data;
  // The value lies in a subkey of the other root, so neither root nor depth fits.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND,
            RegQueryValueExA(HKEY_LOCAL_MACHINE, "v", nullptr, nullptr, data, &size));
}

// A key that may not set values, as HKEY_LOCAL_MACHINE is to a user who is
// no administrator.
TEST_F(RegistrySimTest, DeniedRightIsRefusedOnOpenAndMissingFromRegOpenKey) {
  SimRegSetString(HKEY_LOCAL_MACHINE, kAcad, "CurVer", "ACAD-201:409");
  SimRegDenyAccess(HKEY_LOCAL_MACHINE, kAcad, KEY_SET_VALUE);
  const BYTE marker[] = "101";
  HKEY key = nullptr;
  // KEY_WRITE and KEY_ALL_ACCESS both include KEY_SET_VALUE, so the whole open is refused;
  // KEY_QUERY_VALUE does not include it and passes.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAcad, 0, KEY_WRITE, &key));
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAcad, 0, KEY_ALL_ACCESS, &key));
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAcad, 0, KEY_QUERY_VALUE, &key));
  RegCloseKey(key);
  // This call names no rights, so it succeeds with those left and the refusal comes only at the
  // write.
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyA(HKEY_LOCAL_MACHINE, kAcad, &key));
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetValueExA(key, "QuilMrk", 0, REG_SZ, marker, 4));
  DWORD size = 0;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "CurVer", nullptr, nullptr, nullptr, &size));
  RegCloseKey(key);
}

TEST_F(RegistrySimTest, InjectedFaultsHitOnlyTheirPath) {
  SimRegSetString(HKEY_LOCAL_MACHINE, kAcad, "CurVer", "x");
  // The fragment matches without case. Opening "Software\Autodesk" does not contain it and passes;
  // the first open that does fails, and its repeat succeeds.
  SimFailCall("RegOpenKeyExA", "autocad\\r16.0", 1, 1, ERROR_ACCESS_DENIED);
  HKEY key = nullptr;
  EXPECT_EQ(ERROR_SUCCESS,
            RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Autodesk", 0, KEY_READ, &key));
  HKEY sub = nullptr;
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegOpenKeyExA(key, "AutoCAD\\R16.0", 0, KEY_READ, &sub));
  EXPECT_EQ(nullptr, sub);
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExA(key, "AutoCAD\\R16.0", 0, KEY_READ, &sub));
  // The value name is matched as the tail of its key's path, although the query passes only
  // "CurVer".
  SimFailCall("RegQueryValueExA", "R16.0\\CurVer", 1, 1, ERROR_MORE_DATA);
  DWORD size = 0;
  EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExA(sub, "CurVer", nullptr, nullptr, nullptr, &size));
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(sub, "CurVer", nullptr, nullptr, nullptr, &size));
  SimFailCall("RegCloseKey");
  // The key counts as closed despite the error, since TearDown expects none open.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegCloseKey(sub));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
}

}  // namespace
