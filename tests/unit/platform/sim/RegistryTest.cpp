/*
 * Checks the simulated registry against the Win32 rules for opening, querying, writing and closing
 * keys. Tests first lay out keys and values through the SimReg control calls, then use the Reg
 * functions on them and compare return codes, sizes and raw bytes. The hive, its denied rights and
 * the injected faults are shared state that SimReset clears around each test, so a handle or a
 * denial matters only within its own test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/sim/Control.h"
#include "platform/win32.h"

namespace {

const char kAcad[] = "Software\\Autodesk\\AutoCAD\\R16.0";

// TearDown does not look for keys left open, so a test that cares must compare SimOpenRegistryKeys
// with zero itself.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { SimReset(); }
  void TearDown() override { SimReset(); }
};

TEST_F(RegistryTest, KeysAndNamesWithoutCaseValuesWithExactBytes) {
  SimRegSetString(HKEY_LOCAL_MACHINE, kAcad, "CurVer", "ACAD-201:409");
  // An explicit size of 3 stores no terminator, whereas SimRegSetString above adds one: 12
  // characters become 13 bytes.
  SimRegSetValue(HKEY_LOCAL_MACHINE, kAcad, "NoNul", REG_SZ, "abc", 3);
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\autodesk\\AutoCAD\\r16.0",
                                         0, KEY_READ, &key));
  DWORD type = 0;
  BYTE data[32];
  // Goes in as the buffer's capacity and comes back as the bytes stored, so it must be set again
  // before the next query.
  DWORD size = sizeof data;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "curver", nullptr, &type, data, &size));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(13u, size);
  EXPECT_EQ(0, std::memcmp("ACAD-201:409", data, 13));
  // Stored without a NUL, read back without one.
  std::memset(data, 'X', sizeof data);
  size = sizeof data;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "NONUL", nullptr, &type, data, &size));
  EXPECT_EQ(3u, size);
  // The fourth byte is still the filler, which shows that no NUL was added.
  EXPECT_EQ(std::string("abcX"), std::string(reinterpret_cast<char*>(data), 4));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
  EXPECT_EQ(0, SimOpenRegistryKeys());
}

TEST_F(RegistryTest, QueryFollowsWin32) {
  SimRegSetString(HKEY_LOCAL_MACHINE, kAcad, "CurVer", "ACAD-201:409");
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyA(HKEY_LOCAL_MACHINE, kAcad, &key));
  DWORD type = 0;
  DWORD size = 0;
  // No buffer: the size needed.
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "CurVer", nullptr, &type, nullptr, &size));
  EXPECT_EQ(13u, size);
  // Too small: ERROR_MORE_DATA, the size needed, the buffer untouched.
  BYTE data[4] = {'X', 'X', 'X', 'X'};
  size = sizeof data;
  EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExA(key, "CurVer", nullptr, &type, data, &size));
  EXPECT_EQ(13u, size);
  EXPECT_EQ('X', data[0]);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "Missing", nullptr, &type, nullptr, &size));
  // A buffer without a size is refused, because the call cannot know how much room there is.
  EXPECT_EQ(ERROR_INVALID_PARAMETER,
            RegQueryValueExA(key, "CurVer", nullptr, &type, data, nullptr));
  RegCloseKey(key);
  // A closed handle stays invalid for queries and for a second close alike.
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegQueryValueExA(key, "CurVer", nullptr, &type, nullptr, &size));
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(key));
  // A junk value that is not null, so the check below proves that a failed open clears the output.
  HKEY missing = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyA(HKEY_LOCAL_MACHINE, "Software\\Nope", &missing));
  EXPECT_EQ(nullptr, missing);
}

TEST_F(RegistryTest, AccessRightsAreChecked) {
  SimRegSetString(HKEY_LOCAL_MACHINE, kAcad, "CurVer", "ACAD-201:409");
  const BYTE marker[] = "101";
  HKEY key = nullptr;
  // Opened for reading only: no writing.
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAcad, 0, KEY_READ, &key));
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetValueExA(key, "QuilMrk", 0, REG_SZ, marker, 4));
  RegCloseKey(key);
  // RegOpenKeyA asks for everything it may have.
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyA(HKEY_LOCAL_MACHINE, kAcad, &key));
  // 4 bytes: the three digits and their NUL.
  EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "QuilMrk", 0, REG_SZ, marker, 4));
  RegCloseKey(key);
  DWORD type = 0;
  std::string bytes;
  // Read back past the handles, under another case, to show that the write reached the hive
  // itself.
  ASSERT_TRUE(SimRegGetValue(HKEY_LOCAL_MACHINE, kAcad, "quilmrk", &type, &bytes));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  // The explicit length keeps the NUL in the comparison; the literal alone would give only 3
  // bytes.
  EXPECT_EQ(std::string("101", 4), bytes);

  // A key that may not set values.
  SimRegDenyAccess(HKEY_LOCAL_MACHINE, kAcad, KEY_SET_VALUE);
  // Both masks contain the denied right, and an open is refused as a whole rather than granted in
  // part.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAcad, 0, KEY_WRITE, &key));
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAcad, 0, KEY_ALL_ACCESS, &key));
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAcad, 0, KEY_QUERY_VALUE, &key));
  RegCloseKey(key);
  // RegOpenKeyA settles for the rights that remain: reading still works through this handle,
  // setting a value does not.
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyA(HKEY_LOCAL_MACHINE, kAcad, &key));
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetValueExA(key, "QuilMrk", 0, REG_SZ, marker, 4));
  DWORD size = 0;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "CurVer", nullptr, &type, nullptr, &size));
  RegCloseKey(key);
  EXPECT_EQ(0, SimOpenRegistryKeys());
}

TEST_F(RegistryTest, RootsAndEmptySubkeys) {
  SimRegSetString(HKEY_CURRENT_USER, "Software\\A", "v", "user");
  EXPECT_FALSE(SimRegKeyExists(HKEY_LOCAL_MACHINE, "Software\\A"));
  EXPECT_TRUE(SimRegKeyExists(HKEY_CURRENT_USER, "software\\a"));
  HKEY same = nullptr;
  // No subkey: the very handle passed in, nothing new to close.
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyA(HKEY_CURRENT_USER, "", &same));
  EXPECT_EQ(HKEY_CURRENT_USER, same);
  EXPECT_EQ(0, SimOpenRegistryKeys());
  // Closing a predefined root succeeds and leaves the count of open keys alone.
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(HKEY_CURRENT_USER));
  BYTE data[8];
  DWORD size = sizeof data;
  // "v" belongs to Software\A, and a query on the root does not search its subkeys.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND,
            RegQueryValueExA(HKEY_CURRENT_USER, "v", nullptr, nullptr, data, &size));
}

TEST_F(RegistryTest, DeletedKeysAndFaults) {
  SimRegSetString(HKEY_LOCAL_MACHINE, kAcad, "CurVer", "x");
  SimRegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Autodesk\\AutoCAD\\R16.0\\ACAD-201:409");
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyA(HKEY_LOCAL_MACHINE, kAcad, &key));
  // Takes everything beneath along, including the key that is still open here, but leaves the
  // parent.
  SimRegDeleteKey(HKEY_LOCAL_MACHINE, "Software\\Autodesk\\AutoCAD");
  EXPECT_FALSE(SimRegKeyExists(HKEY_LOCAL_MACHINE, kAcad));
  EXPECT_TRUE(SimRegKeyExists(HKEY_LOCAL_MACHINE, "Software\\Autodesk"));
  DWORD size = 0;
  // The handle outlives its key: queries report the deletion, yet it must still be closed.
  EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueExA(key, "CurVer", nullptr, nullptr, nullptr, &size));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));

  // Builds the deleted path again, so the fault checks start from an existing key.
  SimRegSetString(HKEY_LOCAL_MACHINE, kAcad, "CurVer", "x");
  // Only an open whose path contains this fragment is hit, and only the first one: the same call
  // succeeds when repeated.
  SimFailCall("RegOpenKeyExA", "autocad\\r16.0", 1, 1, ERROR_ACCESS_DENIED);
  EXPECT_EQ(ERROR_SUCCESS,
            RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Autodesk", 0, KEY_READ, &key));
  HKEY sub = nullptr;
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegOpenKeyExA(key, "AutoCAD\\R16.0", 0, KEY_READ, &sub));
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExA(key, "AutoCAD\\R16.0", 0, KEY_READ, &sub));
  // Key path and value name are joined before matching, so one value can be made to fail.
  SimFailCall("RegQueryValueExA", "R16.0\\CurVer", 1, 1, ERROR_MORE_DATA);
  EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExA(sub, "CurVer", nullptr, nullptr, nullptr, &size));
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(sub, "CurVer", nullptr, nullptr, nullptr, &size));
  SimFailCall("RegCloseKey");
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegCloseKey(sub));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
  // Zero even though one close was refused: that handle is released all the same.
  EXPECT_EQ(0, SimOpenRegistryKeys());
}

}  // namespace
