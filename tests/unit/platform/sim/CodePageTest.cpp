// The stand-in's ANSI code page: the lead-byte ranges of each code page it
// knows, refusal of any other, and 1252 again after a reset.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/sim/Control.h"
#include "platform/win32.h"

namespace {

// The lead bytes as ranges "81-9F E0-FC", read back through IsDBCSLeadByte.
std::string LeadRanges() {
  std::string out;
  char text[8];
  for (int b = 0; b < 256; ++b) {
    if (!IsDBCSLeadByte(static_cast<BYTE>(b))) continue;
    int last = b;
    while (last < 255 && IsDBCSLeadByte(static_cast<BYTE>(last + 1))) ++last;
    std::snprintf(text, sizeof text, "%02X-%02X", b, last);
    out += (out.empty() ? "" : " ") + std::string(text);
    b = last;
  }
  return out;
}

TEST(CodePage, EachCodePageHasItsLeadBytes) {
  struct {
    UINT codePage;
    const char* leads;
  } const cases[] = {
      {932, "81-9F E0-FC"}, {936, "81-FE"}, {949, "81-FE"}, {950, "81-FE"}, {1252, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    ASSERT_TRUE(SimSetAnsiCodePage(c.codePage));
    EXPECT_EQ(c.leads, LeadRanges());
  }
  SimReset();
}

TEST(CodePage, UnknownCodePageIsRefusedAndResetGivesBack1252) {
  SimReset();
  EXPECT_EQ("", LeadRanges());
  ASSERT_TRUE(SimSetAnsiCodePage(936));
  for (UINT other : {0u, 65001u, 1251u, 437u}) EXPECT_FALSE(SimSetAnsiCodePage(other)) << other;
  EXPECT_EQ("81-FE", LeadRanges());
  SimReset();
  EXPECT_EQ("", LeadRanges());
}

}  // namespace
