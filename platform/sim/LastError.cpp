/*
 * Holds a last error code for each thread, and scales integers through a 64-bit product that two
 * ints cannot overflow.
 */
#include "platform/sim/Win32Base.h"

#include <cstdlib>

namespace {
thread_local DWORD g_lastError = 0;
}

DWORD GetLastError() { return g_lastError; }
void SetLastError(DWORD dwErrCode) { g_lastError = dwErrCode; }

// As Windows: the product rounded half away from zero, -1 on division by zero.
int MulDiv(int nNumber, int nNumerator, int nDenominator) {
  if (nDenominator == 0) return -1;
  const long long product = static_cast<long long>(nNumber) * nNumerator;
  long long q = product / nDenominator;
  const long long r = product % nDenominator;
  // For 7 * 1 / 2, q is 3 and r is 1; twice 1 reaches 2, so q becomes 4. With -7 it becomes -4.
  if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(nDenominator)))
    q += ((product < 0) != (nDenominator < 0)) ? -1 : 1;
  if (q > 0x7fffffffLL || q < -0x7fffffffLL - 1) return -1;
  return static_cast<int>(q);
}
