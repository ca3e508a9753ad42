#include "platform/framework/MultiByte.h"

#include <cstring>

namespace qm {

LPCTSTR PrevChar(LPCTSTR pStart, LPCTSTR pCurrent) {
  if (pCurrent <= pStart) return pStart;
  // A byte below 0x80 always ends a character, single or the second half
  // of a pair, so the byte after it starts one: no need to step from the
  // front.
  if (pCurrent - pStart >= 2 && static_cast<BYTE>(pCurrent[-2]) < 0x80) return pCurrent - 1;
  // Counted steps, so that each one moves on.
  LPCTSTR p = pStart;
  for (;;) {
    LPCTSTR next = p + CharSize(p, pCurrent);
    if (next >= pCurrent) return p;
    p = next;
  }
}

LPCTSTR FindLastChar(LPCTSTR p, LPCTSTR end, TCHAR ch) {
  LPCTSTR found = nullptr;
  while (p < end) {
    const int size = CharSize(p, end);
    if (size == 1 && *p == ch) found = p;
    p += size;
  }
  return found;
}

LPCTSTR FindLastChar(LPCTSTR psz, TCHAR ch) {
  return FindLastChar(psz, psz + std::strlen(psz), ch);
}

}  // namespace qm
