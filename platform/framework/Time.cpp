#include "platform/framework/Time.h"

#include <ctime>
#include <limits>

namespace {
// 100 ns steps between 1601-01-01 and 1970-01-01.
const int64_t kEpochDifference = 116444736000000000LL;
const int64_t kStepsPerSecond = 10000000LL;

int32_t ClampToInt32(int64_t seconds) {
  if (seconds < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(seconds);
}
}  // namespace

CTime::CTime(const FILETIME& ft) {
  const uint64_t steps = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  // Past the signed range is far in the future, not before 1601.
  if (steps > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    m_time = std::numeric_limits<int32_t>::max();
    return;
  }
  // Floor division, so a time just before 1970 is -1 and not 0.
  const int64_t since1970 = static_cast<int64_t>(steps) - kEpochDifference;
  int64_t seconds = since1970 / kStepsPerSecond;
  if (since1970 % kStepsPerSecond < 0) --seconds;
  m_time = ClampToInt32(seconds);
}

CTime CTime::GetCurrentTime() {
  return CTime(ClampToInt32(static_cast<int64_t>(std::time(nullptr))));
}
