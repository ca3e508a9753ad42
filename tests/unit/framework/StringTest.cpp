#include <gtest/gtest.h>

#include "platform/framework/String.h"

TEST(CString, KeepsNulBytesInItsLength) {
  CString s("ab", 2);
  s += '\0';
  s += "c";
  EXPECT_EQ(4, s.GetLength());
  EXPECT_EQ(1, s.Remove('\0'));
  EXPECT_STREQ("abc", s);
}
