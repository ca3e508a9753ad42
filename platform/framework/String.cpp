#include "platform/framework/String.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

bool IsTrimSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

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
  const size_t at = m_text.find(ch, static_cast<size_t>(nStart));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCTSTR pszSub, int nStart) const {
  if (!pszSub || nStart < 0 || nStart > GetLength()) return -1;
  const size_t at = m_text.find(pszSub, static_cast<size_t>(nStart));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(TCHAR ch) const {
  const size_t at = m_text.rfind(ch);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCTSTR pszCharSet) const {
  if (!pszCharSet || !*pszCharSet) return -1;
  const size_t at = m_text.find_first_of(pszCharSet);
  return at == std::string::npos ? -1 : static_cast<int>(at);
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
  size_t i = 0;
  while (i < m_text.size() && IsTrimSpace(m_text[i])) ++i;
  m_text.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  size_t n = m_text.size();
  while (n > 0 && IsTrimSpace(m_text[n - 1])) --n;
  m_text.resize(n);
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft(TCHAR ch) {
  size_t i = 0;
  while (i < m_text.size() && m_text[i] == ch) ++i;
  m_text.erase(0, i);
  return *this;
}

CString& CString::TrimRight(TCHAR ch) {
  size_t n = m_text.size();
  while (n > 0 && m_text[n - 1] == ch) --n;
  m_text.resize(n);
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
  const size_t before = m_text.size();
  size_t out = 0;
  for (size_t in = 0; in < before; ++in)
    if (m_text[in] != ch) m_text[out++] = m_text[in];
  m_text.resize(out);
  return static_cast<int>(before - out);
}

int CString::Replace(TCHAR chOld, TCHAR chNew) {
  int count = 0;
  for (char& c : m_text)
    if (c == chOld) {
      c = chNew;
      ++count;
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
  if (nNewLength < 0)
    nNewLength = static_cast<int>(strnlen(m_text.c_str(), m_text.size()));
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
