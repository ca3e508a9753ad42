// CTime: a calendar time as signed 32-bit seconds since 1970-01-01 UTC.
#pragma once

#include <cstdint>

#include "platform/win32.h"

class CTime {
 public:
  CTime() = default;
  explicit CTime(int32_t seconds) : m_time(seconds) {}
  // FILETIME counts 100 ns steps since 1601; times outside the 32-bit range
  // are clamped to its ends.
  explicit CTime(const FILETIME& ft);

  static CTime GetCurrentTime();
  int32_t GetTime() const { return m_time; }

  friend bool operator<(CTime a, CTime b) { return a.m_time < b.m_time; }
  friend bool operator>(CTime a, CTime b) { return a.m_time > b.m_time; }
  friend bool operator<=(CTime a, CTime b) { return a.m_time <= b.m_time; }

 private:
  int32_t m_time = 0;
};
