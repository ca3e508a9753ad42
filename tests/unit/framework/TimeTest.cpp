#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "platform/framework/Time.h"

namespace {

FILETIME Steps(uint64_t steps) {
  FILETIME ft;
  // A FILETIME holds the 64-bit count as two 32-bit halves: 0x100000002 gives low 2 and high 1.
  ft.dwLowDateTime = static_cast<DWORD>(steps & 0xffffffffu);
  ft.dwHighDateTime = static_cast<DWORD>(steps >> 32);
  return ft;
}

const uint64_t k1970 = 116444736000000000ULL;  // 1970-01-01 in 100 ns steps since 1601
const uint64_t kSecond = 10000000ULL;

TEST(CTime, FromFileTime) {
  struct Case {
    uint64_t steps;
    int32_t seconds;
  };
  // One step before 1970 must give -1: division that cuts toward zero would give 0.
  const Case cases[] = {
      {k1970, 0},
      {k1970 + kSecond, 1},
      {k1970 + kSecond - 1, 0},  // parts of a second are dropped
      {k1970 - 1, -1},           // just before 1970
      {k1970 + 946684800ULL * kSecond, 946684800},
      {k1970 + 0x7fffffffULL * kSecond, 0x7fffffff},
      {k1970 + 0x80000000ULL * kSecond, 0x7fffffff},  // 2038 and later clamp
      {0, -0x7fffffff - 1},                           // 1601 clamps too
      {0xffffffffffffffffULL, 0x7fffffff},
  };
  for (const Case& c : cases) EXPECT_EQ(c.seconds, CTime(Steps(c.steps)).GetTime()) << c.steps;
}

TEST(CTime, ComparesAsSignedSeconds) {
  const CTime before(-10), zero(0), after(100);
  EXPECT_TRUE(before <= zero);
  EXPECT_TRUE(zero <= zero);
  EXPECT_FALSE(after <= zero);
}

TEST(CTime, CurrentTimeIsNow) {
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  const int32_t got = CTime::GetCurrentTime().GetTime();
  // The clock may tick between the two readings, so two seconds of difference are allowed.
  EXPECT_LE(now - 2, got);
  EXPECT_GE(now + 2, got);
}

}  // namespace
