// GetModuleFileNameA with a buffer too small for the program's path: the
// buffer size comes back, as for a path of MAX_PATH or more in a buffer of
// MAX_PATH, which is how the program tells that the name did not fit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32.h"

TEST(ModuleFileName, ABufferTooSmallGivesItsSizeAndTheStartOfThePath) {
  char full[MAX_PATH + 1] = "";
  const DWORD length = GetModuleFileNameA(nullptr, full, MAX_PATH);
  ASSERT_GT(length, 4u);
  ASSERT_LT(length, static_cast<DWORD>(MAX_PATH));
  EXPECT_EQ(length, std::strlen(full));
  char cut[8];
  std::memset(cut, 'x', sizeof cut);
  EXPECT_EQ(4u, GetModuleFileNameA(nullptr, cut, 4));
  // Windows XP leaves the cut text without its terminator, later ones end
  // it within the buffer: only the first three characters are sure.
  EXPECT_EQ(std::string(full, 3), std::string(cut, 3));
  EXPECT_EQ('x', cut[4]);  // nothing written past the buffer
}
