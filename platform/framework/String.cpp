/*
 * Keeps text in a std::string and gives it searches, trims and edits that respect two-byte
 * characters, plus a bounds-checked list of such strings. Several of them take a plain byte path
 * when HasHighByte rules out two-byte characters, and otherwise step from the front with
 * qm::CharSize, because a byte alone does not tell whether it is the second half of a pair. Left
 * and Mid clamp their arguments and cut by bytes. After writing through GetBuffer, a caller uses
 * ReleaseBuffer to set the length again.
 */
#include "platform/framework/String.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/framework/MultiByte.h"

namespace {

bool IsTrimSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Whether [p, end) holds a byte of 0x80 or more, the only ones that can
// begin a two-byte character: where none does, every byte is a character
// and the byte searches of std::string hold.
bool HasHighByte(const char* p, const char* end) {
  // The top bit stays set once one byte had it, so a single test after the loop answers for the
  // whole range. An empty range gives false.
  unsigned char any = 0;
  for (; p < end; ++p) any |= static_cast<unsigned char>(*p);
  return any >= 0x80;
}

// Bytes of the run of blanks at the front of text.
size_t LeadingBlanks(const std::string& text) {
  const char* s = text.data();
  const char* end = s + text.size();
  const char* p = s;
  // A blank is a character of its own: no lead byte is one.
  while (p < end && IsTrimSpace(*p)) ++p;
  return static_cast<size_t>(p - s);
}

// Bytes in front of the run of blanks at the end of text. Stepped from the
// front: the second byte of a character may look like a blank.
size_t BeforeTrailingBlanks(const std::string& text) {
  const char* s = text.data();
  const char* end = s + text.size();
  if (!HasHighByte(s, end)) {
    while (end > s && IsTrimSpace(end[-1])) --end;
    return static_cast<size_t>(end - s);
  }
  // kept is the end of the last character that is not a blank. In code page 932 the bytes 83 41 20
  // 20 give 2: the pair moves kept to 2 and the two blanks leave it there.
  size_t kept = 0;
  for (const char* p = s; p < end;) {
    const int size = qm::CharSize(p, end);
    const bool blank = size == 1 && IsTrimSpace(*p);
    p += size;
    if (!blank) kept = static_cast<size_t>(p - s);
  }
  return kept;
}

int Clamp(int value, int low, int high) {
  return value < low ? low : (value > high ? high : value);
}

}  // namespace

CString::CString(LPCTSTR psz) : m_text(psz ? psz : "") {}

CString::CString(LPCTSTR pch, int nLength) {
  // A null pointer or a length of 0 or less leaves the string empty; NUL bytes inside the range
  // are kept.
  if (pch && nLength > 0) m_text.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(TCHAR ch, int nRepeat) {
  if (nRepeat > 0) m_text.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCTSTR psz) {
  m_text = psz ? psz : "";
  return *this;
}

// Swapping with a temporary gives the storage back, which clear() need not do.
void CString::Empty() { std::string().swap(m_text); }

TCHAR CString::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) return '\0';
  return m_text[static_cast<size_t>(nIndex)];
}

CString& CString::operator+=(const CString& s) {
  m_text += s.m_text;
  return *this;
}

CString& CString::operator+=(LPCTSTR psz) {
  if (psz) m_text += psz;
  return *this;
}

CString& CString::operator+=(TCHAR ch) {
  m_text += ch;
  return *this;
}

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(const CString& a, LPCTSTR b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(LPCTSTR a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(const CString& a, TCHAR b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(TCHAR a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

bool operator==(const CString& a, LPCTSTR b) { return a.m_text == (b ? b : ""); }

int CString::CompareNoCase(LPCTSTR psz) const {
  const char* a = m_text.c_str();
  const char* b = psz ? psz : "";
  for (;; ++a, ++b) {
    const unsigned char ca = static_cast<unsigned char>(AsciiLower(*a));
    const unsigned char cb = static_cast<unsigned char>(AsciiLower(*b));
    // Compared as unsigned, so bytes from 0x80 up sort after ASCII. Folding to lower case puts '_'
    // (0x5F) before the letters.
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

int CString::Find(TCHAR ch, int nStart) const {
  if (nStart < 0 || nStart >= GetLength()) return -1;
  const char* s = m_text.data();
  const char* end = s + m_text.size();
  const char* from = s + nStart;
  const char* hit =
      static_cast<const char*>(std::memchr(from, ch, static_cast<size_t>(end - from)));
  if (!hit) return -1;
  // Up to the match, bytes below 0x80 are characters of their own.
  if (!IsHigh(ch) && !HasHighByte(from, hit)) return static_cast<int>(hit - s);
  // The byte found may be the second half of a pair, so the search starts over from nStart by
  // character. In code page 932, looking for 5C in 83 5C 5C, memchr stops at 1, but the pair
  // covers 0 and 1 and the result is 2.
  for (const char* p = from; p < end;) {
    const int size = qm::CharSize(p, end);
    if (size == 1 && *p == ch) return static_cast<int>(p - s);
    p += size;
  }
  return -1;
}

int CString::ReverseFind(TCHAR ch) const {
  const char* s = m_text.data();
  const char* end = s + m_text.size();
  if (!HasHighByte(s, end)) {
    const size_t at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
  }
  const char* found = qm::FindLastChar(s, end, ch);
  return found ? static_cast<int>(found - s) : -1;
}

int CString::FindOneOf(LPCTSTR pszCharSet) const {
  if (!pszCharSet || !*pszCharSet) return -1;
  const char* s = m_text.data();
  const char* end = s + m_text.size();
  // The set must be free of high bytes too: a byte search would match the halves of a pair
  // separately.
  if (!HasHighByte(s, end) && !HasHighByte(pszCharSet, pszCharSet + std::strlen(pszCharSet))) {
    const size_t at = m_text.find_first_of(pszCharSet);
    return at == std::string::npos ? -1 : static_cast<int>(at);
  }
  for (const char* p = s; p < end;) {
    const int size = qm::CharSize(p, end);
    for (LPCTSTR c = pszCharSet; *c;) {
      LPCTSTR next = qm::NextChar(c);
      // Equal sizes are required first, so a pair in the set matches only the same pair in the
      // text.
      if (next - c == size && std::memcmp(c, p, static_cast<size_t>(size)) == 0)
        return static_cast<int>(p - s);
      c = next;
    }
    p += size;
  }
  return -1;
}

CString CString::Left(int nCount) const {
  nCount = Clamp(nCount, 0, GetLength());
  return CString(m_text.data(), nCount);
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const {
  // nFirst is clamped first, so that the room left for nCount is never negative. With a length of
  // 5, Mid(3, 10) gives the last 2 bytes and Mid(9, 1) an empty string.
  nFirst = Clamp(nFirst, 0, GetLength());
  nCount = Clamp(nCount, 0, GetLength() - nFirst);
  return CString(m_text.data() + nFirst, nCount);
}

CString& CString::TrimLeft() {
  m_text.erase(0, LeadingBlanks(m_text));
  return *this;
}

CString& CString::TrimRight() {
  m_text.resize(BeforeTrailingBlanks(m_text));
  return *this;
}

// Cutting the end first leaves fewer bytes for the erase at the front to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::MakeUpper() {
  for (char& c : m_text) {
    if (c == '\0') break;
    c = AsciiUpper(c);
  }
  return *this;
}

int CString::Remove(TCHAR ch) {
  char* s = &m_text[0];
  const char* end = s + m_text.size();
  char* out = s;
  for (const char* p = s; p < end;) {
    const int size = qm::CharSize(p, end);
    if (size == 1 && *p == ch) {
      ++p;
      continue;
    }
    // out never passes p, so kept characters slide down within the same buffer. Removing '-' from
    // "a-b-" leaves out at 2, and 4 - 2 gives 2 removed.
    for (int i = 0; i < size; ++i) *out++ = *p++;
  }
  const int removed = static_cast<int>(end - out);
  m_text.resize(static_cast<size_t>(out - s));
  return removed;
}

int CString::Replace(TCHAR chOld, TCHAR chNew) {
  char* s = &m_text[0];
  const char* end = s + m_text.size();
  int count = 0;
  for (char* p = s; p < end;) {
    const int size = qm::CharSize(p, end);
    if (size == 1 && *p == chOld) {
      *p = chNew;
      ++count;
    }
    p += size;
  }
  return count;
}

void CString::Format(LPCTSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  va_list again;
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_copy(again, args);
  const int needed = std::vsnprintf(nullptr, 0, pszFormat, args);
  va_end(args);
  if (needed < 0) {
    va_end(again);
    Empty();
    return;
  }
  std::string out(static_cast<size_t>(needed), '\0');
  std::vsnprintf(&out[0], out.size() + 1, pszFormat, again);
  va_end(again);
  // The new text is built aside and swapped in last, so an argument may point into this string's
  // old text.
  m_text.swap(out);
}

LPTSTR CString::GetBuffer(int nMinBufLength) {
  // This only grows the string. The added bytes are NUL, so ReleaseBuffer(-1) finds the old end if
  // nothing was written.
  if (nMinBufLength > GetLength()) m_text.resize(static_cast<size_t>(nMinBufLength), '\0');
  return &m_text[0];
}

void CString::ReleaseBuffer(int nNewLength) {
  // The scan is bounded by the size, so a buffer filled without a NUL keeps its full length. The
  // clamp below means this call never lengthens the string.
  if (nNewLength < 0) nNewLength = static_cast<int>(strnlen(m_text.c_str(), m_text.size()));
  m_text.resize(static_cast<size_t>(Clamp(nNewLength, 0, GetLength())));
}

CString CStringArray::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetSize()) return CString();
  return m_items[static_cast<size_t>(nIndex)];
}

int CStringArray::Add(const CString& s) {
  m_items.push_back(s);
  return GetSize() - 1;
}

void CStringArray::SetSize(int nNewSize) {
  if (nNewSize <= 0) {
    // As in Empty, the swap frees the storage; a negative size is treated as 0.
    std::vector<CString>().swap(m_items);
    return;
  }
  m_items.resize(static_cast<size_t>(nNewSize));
}
