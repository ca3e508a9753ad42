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
  unsigned char any = 0;
  for (; p < end; ++p) any |= static_cast<unsigned char>(*p);
  return any >= 0x80;
}

// Bytes of the run of single-byte characters at the front of text that
// `take` accepts.
template <typename Take>
size_t LeadingRun(const std::string& text, Take take) {
  const char* s = text.data();
  const char* end = s + text.size();
  const char* p = s;
  while (p < end && qm::CharSize(p, end) == 1 && take(*p)) ++p;
  return static_cast<size_t>(p - s);
}

// Bytes in front of the run of single-byte characters at the end of text
// that `take` accepts. Stepped from the front: the second byte of a
// character may look like one of them.
template <typename Take>
size_t BeforeTrailingRun(const std::string& text, Take take) {
  const char* s = text.data();
  const char* end = s + text.size();
  if (text.empty() || !take(end[-1])) return text.size();
  if (!HasHighByte(s, end)) {
    while (end > s && take(end[-1])) --end;
    return static_cast<size_t>(end - s);
  }
  size_t kept = 0;
  for (const char* p = s; p < end;) {
    const int size = qm::CharSize(p, end);
    const bool taken = size == 1 && take(*p);
    p += size;
    if (!taken) kept = static_cast<size_t>(p - s);
  }
  return kept;
}

int Clamp(int value, int low, int high) {
  return value < low ? low : (value > high ? high : value);
}

}  // namespace

CString::CString(LPCTSTR psz) : m_text(psz ? psz : "") {}

CString::CString(LPCTSTR pch, int nLength) {
  if (pch && nLength > 0) m_text.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(TCHAR ch, int nRepeat) {
  if (nRepeat > 0) m_text.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCTSTR psz) {
  m_text = psz ? psz : "";
  return *this;
}

CString& CString::operator=(TCHAR ch) {
  m_text.assign(1, ch);
  return *this;
}

void CString::Empty() { std::string().swap(m_text); }

TCHAR CString::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) return '\0';
  return m_text[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, TCHAR ch) {
  if (nIndex >= 0 && nIndex < GetLength()) m_text[static_cast<size_t>(nIndex)] = ch;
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

int CString::Compare(LPCTSTR psz) const { return std::strcmp(m_text.c_str(), psz ? psz : ""); }

int CString::CompareNoCase(LPCTSTR psz) const {
  const char* a = m_text.c_str();
  const char* b = psz ? psz : "";
  for (;; ++a, ++b) {
    const unsigned char ca = static_cast<unsigned char>(AsciiLower(*a));
    const unsigned char cb = static_cast<unsigned char>(AsciiLower(*b));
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
  for (const char* p = from; p < end;) {
    const int size = qm::CharSize(p, end);
    if (size == 1 && *p == ch) return static_cast<int>(p - s);
    p += size;
  }
  return -1;
}

int CString::Find(LPCTSTR pszSub, int nStart) const {
  if (!pszSub || nStart < 0 || nStart > GetLength()) return -1;
  const size_t at = m_text.find(pszSub, static_cast<size_t>(nStart));
  return at == std::string::npos ? -1 : static_cast<int>(at);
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
  if (!HasHighByte(s, end) && !HasHighByte(pszCharSet, pszCharSet + std::strlen(pszCharSet))) {
    const size_t at = m_text.find_first_of(pszCharSet);
    return at == std::string::npos ? -1 : static_cast<int>(at);
  }
  for (const char* p = s; p < end;) {
    const int size = qm::CharSize(p, end);
    for (LPCTSTR c = pszCharSet; *c;) {
      LPCTSTR next = qm::NextChar(c);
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
  nFirst = Clamp(nFirst, 0, GetLength());
  nCount = Clamp(nCount, 0, GetLength() - nFirst);
  return CString(m_text.data() + nFirst, nCount);
}

CString CString::Right(int nCount) const {
  nCount = Clamp(nCount, 0, GetLength());
  return CString(m_text.data() + (GetLength() - nCount), nCount);
}

CString& CString::TrimLeft() {
  m_text.erase(0, LeadingRun(m_text, IsTrimSpace));
  return *this;
}

CString& CString::TrimRight() {
  m_text.resize(BeforeTrailingRun(m_text, IsTrimSpace));
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft(TCHAR ch) {
  m_text.erase(0, LeadingRun(m_text, [ch](char c) { return c == ch; }));
  return *this;
}

CString& CString::TrimRight(TCHAR ch) {
  m_text.resize(BeforeTrailingRun(m_text, [ch](char c) { return c == ch; }));
  return *this;
}

CString& CString::MakeUpper() {
  for (char& c : m_text) {
    if (c == '\0') break;
    c = AsciiUpper(c);
  }
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : m_text) {
    if (c == '\0') break;
    c = AsciiLower(c);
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

int CString::Replace(LPCTSTR pszOld, LPCTSTR pszNew) {
  if (!pszOld || !*pszOld) return 0;
  const std::string from(pszOld);
  const std::string to(pszNew ? pszNew : "");
  int count = 0;
  std::string out;
  size_t pos = 0;
  for (size_t at; (at = m_text.find(from, pos)) != std::string::npos; pos = at + from.size()) {
    out.append(m_text, pos, at - pos);
    out += to;
    ++count;
  }
  if (count == 0) return 0;
  out.append(m_text, pos, std::string::npos);
  m_text.swap(out);
  return count;
}

void CString::Format(LPCTSTR pszFormat, ...) {
  if (!pszFormat) {
    Empty();
    return;
  }
  va_list args;
  va_start(args, pszFormat);
  va_list again;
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
  m_text.swap(out);
}

void CString::Append(LPCTSTR pch, int nLength) {
  if (pch && nLength > 0) m_text.append(pch, static_cast<size_t>(nLength));
}

LPTSTR CString::GetBuffer(int nMinBufLength) {
  if (nMinBufLength > GetLength()) m_text.resize(static_cast<size_t>(nMinBufLength), '\0');
  return &m_text[0];
}

void CString::ReleaseBuffer(int nNewLength) {
  if (nNewLength < 0) nNewLength = static_cast<int>(strnlen(m_text.c_str(), m_text.size()));
  m_text.resize(static_cast<size_t>(Clamp(nNewLength, 0, GetLength())));
}

CString CStringArray::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetSize()) return CString();
  return m_items[static_cast<size_t>(nIndex)];
}

const CString& CStringArray::operator[](int nIndex) const {
  static const CString empty;
  if (nIndex < 0 || nIndex >= GetSize()) return empty;
  return m_items[static_cast<size_t>(nIndex)];
}

CString& CStringArray::ElementAt(int nIndex) { return m_items.at(static_cast<size_t>(nIndex)); }

void CStringArray::SetAt(int nIndex, const CString& s) {
  if (nIndex >= 0 && nIndex < GetSize()) m_items[static_cast<size_t>(nIndex)] = s;
}

void CStringArray::SetAtGrow(int nIndex, const CString& s) {
  if (nIndex < 0) return;
  if (nIndex >= GetSize()) m_items.resize(static_cast<size_t>(nIndex) + 1);
  m_items[static_cast<size_t>(nIndex)] = s;
}

int CStringArray::Add(const CString& s) {
  m_items.push_back(s);
  return GetSize() - 1;
}

void CStringArray::RemoveAt(int nIndex, int nCount) {
  if (nIndex < 0 || nIndex >= GetSize() || nCount <= 0) return;
  // nIndex + nCount could pass INT_MAX.
  const int last = nCount > GetSize() - nIndex ? GetSize() : nIndex + nCount;
  m_items.erase(m_items.begin() + nIndex, m_items.begin() + last);
}

void CStringArray::SetSize(int nNewSize) {
  if (nNewSize <= 0) {
    std::vector<CString>().swap(m_items);
    return;
  }
  m_items.resize(static_cast<size_t>(nNewSize));
}
