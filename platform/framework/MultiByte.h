// Characters of the ANSI code page. On Japanese, Chinese and Korean Windows
// (code pages 932, 936, 949, 950) a character may take two bytes, a lead
// byte and the byte after it, and that second byte may be 0x5C: "\x83\x5C"
// is one character in 932, no backslash. The path code steps through a text
// a character at a time, as CharNextA does, so the second byte of a
// character is never taken for a separator, a quote or a blank.
//
// Bytes below 0x80 are never lead bytes in these code pages, so they are
// told apart without a call; only the others ask IsDBCSLeadByte.
#pragma once

#include "platform/win32.h"

namespace qm {

inline bool IsLeadByte(TCHAR ch) {
  const BYTE b = static_cast<BYTE>(ch);
  return b >= 0x80 && ::IsDBCSLeadByte(b) != FALSE;
}

// The next character, as CharNextA: a lead byte followed by any byte but
// NUL makes one character; a lead byte before the terminator is one byte
// alone. At the terminator, p itself.
inline LPCTSTR NextChar(LPCTSTR p) {
  if (!*p) return p;
  return p + (IsLeadByte(*p) && p[1] ? 2 : 1);
}

// Bytes of the character at p in a counted text that may hold NUL bytes:
// 2 for a lead byte with a byte other than NUL after it before end, else 1.
inline int CharSize(LPCTSTR p, LPCTSTR end) {
  return IsLeadByte(*p) && p + 1 < end && p[1] ? 2 : 1;
}

// The start of the character in front of pCurrent, as CharPrevA: stepping
// from pStart, which comes back when pCurrent is pStart. The text from
// pStart up to pCurrent holds no NUL.
LPCTSTR PrevChar(LPCTSTR pStart, LPCTSTR pCurrent);
inline LPTSTR PrevChar(LPTSTR pStart, LPTSTR pCurrent) {
  return const_cast<LPTSTR>(PrevChar(static_cast<LPCTSTR>(pStart), static_cast<LPCTSTR>(pCurrent)));
}

// The last character of [p, end) that is the single byte ch, or null:
// strrchr by character, for a counted text that may hold NUL bytes.
LPCTSTR FindLastChar(LPCTSTR p, LPCTSTR end, TCHAR ch);
// The same up to the terminator of psz.
LPCTSTR FindLastChar(LPCTSTR psz, TCHAR ch);
inline LPTSTR FindLastChar(LPTSTR psz, TCHAR ch) {
  return const_cast<LPTSTR>(FindLastChar(static_cast<LPCTSTR>(psz), ch));
}

}  // namespace qm
