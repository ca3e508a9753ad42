// The registry calls as the support folder and the marker use them: names
// without case, values as stored, the sizes a query reports, access on the
// handle, predefined roots, keys deleted while open.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestPlatform.h"
#include "TestRegistry.h"

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(reg.IsMade()); }
  void TearDown() override { ResetPlatform(); }

  // The test's key, spelt in another case than it was made.
  CString Upper(const char* sub = "") const {
    CString path = reg.Path(sub);
    path.MakeUpper();
    return path;
  }

  CTestRegKey reg;
};

TEST_F(RegistryTest, KeysAndNamesWithoutCase) {
  ASSERT_TRUE(reg.SetString("R16.0", "CurVer", "ACAD-201:409"));
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(reg.Root(), Upper("r16.0"), 0, KEY_READ, &key));
  DWORD type = 0;
  BYTE data[32];
  DWORD size = sizeof data;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "curver", nullptr, &type, data, &size));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(13u, size);
  EXPECT_EQ(0, std::memcmp("ACAD-201:409", data, 13));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
}

// Stored without a NUL, read back without one: Windows does not promise a
// NUL after the bytes, and the stand-in puts none there; Wine writes one
// past them when the buffer has room (docs/platform-differences.md).
TEST_F(RegistryTest, StringStoredWithoutNulIsReadWithoutOneButWineAddsOne) {
  // Three bytes of four, so that the byte after them is no NUL (which the
  // system would count in).
  ASSERT_TRUE(reg.SetValue("", "NoNul", REG_SZ, "abcd", 3));
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(reg.Root(), reg.Path(), 0, KEY_READ, &key));
  BYTE data[8];
  std::memset(data, 'X', sizeof data);
  DWORD size = sizeof data;
  DWORD type = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "NONUL", nullptr, &type, data, &size));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(3u, size);
  const std::string after = OnWine() ? std::string(1, '\0') : std::string("X");
  EXPECT_EQ("abc" + after, std::string(reinterpret_cast<char*>(data), 4));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
}

TEST_F(RegistryTest, QueryFollowsWin32) {
  ASSERT_TRUE(reg.SetString("", "CurVer", "ACAD-201:409"));
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyA(reg.Root(), reg.Path(), &key));
  DWORD type = 0;
  DWORD size = 0;
  // No buffer: the size needed.
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "CurVer", nullptr, &type, nullptr, &size));
  EXPECT_EQ(13u, size);
  // Too small: ERROR_MORE_DATA and the size needed (the buffer's bytes are
  // undefined then).
  BYTE data[4];
  size = sizeof data;
  EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExA(key, "CurVer", nullptr, &type, data, &size));
  EXPECT_EQ(13u, size);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "Missing", nullptr, &type, nullptr, &size));
  RegCloseKey(key);
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegQueryValueExA(key, "CurVer", nullptr, &type, nullptr, &size));
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(key));
  HKEY missing = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyA(reg.Root(), reg.Path("Nope"), &missing));
  EXPECT_EQ(nullptr, missing);
}

TEST_F(RegistryTest, AccessRightsAreChecked) {
  const BYTE marker[] = "101";
  HKEY key = nullptr;
  // Opened for reading only: no writing.
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(reg.Root(), reg.Path(), 0, KEY_READ, &key));
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetValueExA(key, "QuilMrk", 0, REG_SZ, marker, 4));
  RegCloseKey(key);
  EXPECT_FALSE(reg.GetValue("", "QuilMrk", nullptr, nullptr));
  // RegOpenKeyA asks for everything it may have.
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyA(reg.Root(), reg.Path(), &key));
  EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "QuilMrk", 0, REG_SZ, marker, 4));
  RegCloseKey(key);
  DWORD type = 0;
  std::string bytes;
  ASSERT_TRUE(reg.GetValue("", "quilmrk", &type, &bytes));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(std::string("101", 4), bytes);
}

// No subkey: the very handle passed in, nothing new to close; a predefined
// root closes without harm.
TEST_F(RegistryTest, EmptySubkeyGivesThePredefinedRootItself) {
  HKEY same = nullptr;
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyA(HKEY_CURRENT_USER, "", &same));
  EXPECT_EQ(HKEY_CURRENT_USER, same);
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(HKEY_CURRENT_USER));
  HKEY key = nullptr;
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyA(HKEY_CURRENT_USER, reg.Path(), &key));
  EXPECT_NE(HKEY_CURRENT_USER, key);
  RegCloseKey(key);
}

TEST_F(RegistryTest, KeyDeletedWhileOpen) {
  ASSERT_TRUE(reg.SetString("AutoCAD\\R16.0", "CurVer", "x"));
  ASSERT_TRUE(reg.CreateKey("AutoCAD\\R16.0\\ACAD-201:409"));
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyA(reg.Root(), reg.Path("AutoCAD\\R16.0"), &key));
  reg.DeleteKey("AutoCAD");
  EXPECT_FALSE(reg.GetValue("AutoCAD\\R16.0", "CurVer", nullptr, nullptr));
  DWORD size = 0;
  EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueExA(key, "CurVer", nullptr, nullptr, nullptr, &size));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
}

}  // namespace
