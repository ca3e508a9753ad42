// The lead bytes of each ANSI code page the program steps through by
// character: Japanese (932), Simplified Chinese (936), Korean (949),
// Traditional Chinese (950) and the single-byte 1252.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TestPlatform.h"
#include "platform/win32.h"

namespace {

bool IsLeadByte(UINT codePage, BYTE b) {
#ifdef _WIN32
  // The program asks IsDBCSLeadByte, which answers for the ANSI code page.
  return (codePage == GetACP() ? IsDBCSLeadByte(b) : IsDBCSLeadByteEx(codePage, b)) != FALSE;
#else
  return SimSetAnsiCodePage(codePage) && IsDBCSLeadByte(b);
#endif
}

// The lead bytes as ranges: "81-9F E0-FC".
std::string LeadRanges(UINT codePage) {
  std::string out;
  char text[8];
  for (int b = 0; b < 256; ++b) {
    if (!IsLeadByte(codePage, static_cast<BYTE>(b))) continue;
    int last = b;
    while (last < 255 && IsLeadByte(codePage, static_cast<BYTE>(last + 1))) ++last;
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
    EXPECT_EQ(c.leads, LeadRanges(c.codePage));
  }
  ResetPlatform();
}

}  // namespace
