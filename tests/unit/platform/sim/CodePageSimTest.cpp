// The stand-in's code page setting: any code page it does not model is
// refused, and a reset gives back 1252.
#include <gtest/gtest.h>

#include "platform/sim/Control.h"
#include "platform/win32.h"

namespace {

int LeadByteCount() {
  int n = 0;
  for (int b = 0; b < 256; ++b) n += IsDBCSLeadByte(static_cast<BYTE>(b)) ? 1 : 0;
  return n;
}

TEST(CodePageSim, UnknownCodePageIsRefusedAndResetGivesBack1252) {
  SimReset();
  EXPECT_EQ(0, LeadByteCount());
  ASSERT_TRUE(SimSetAnsiCodePage(936));
  for (UINT other : {0u, 65001u, 1251u, 437u}) EXPECT_FALSE(SimSetAnsiCodePage(other)) << other;
  EXPECT_EQ(0xFE - 0x81 + 1, LeadByteCount());
  SimReset();
  EXPECT_EQ(0, LeadByteCount());
}

}  // namespace
