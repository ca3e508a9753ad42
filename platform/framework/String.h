// CString and CStringArray: the byte strings and string lists the program
// is written against. Lengths and indexes count bytes; the length is kept
// apart from the terminating NUL, so a string may hold NUL bytes. Indexes and
// counts out of range are clamped, never read past the string.
//
// Texts are in the ANSI code page, where a character may be two bytes
// (MultiByte.h). What looks for or takes out a given character (Find,
// ReverseFind, FindOneOf, Remove, Replace, the trims) steps by character, as
// MFC's does in a multi-byte build: the second byte of a character is never
// taken for a separator, a quote or a blank, and a two-byte character never
// matches a single byte.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

class CString {
 public:
  CString() = default;
  CString(LPCTSTR psz);  // null gives an empty string
  CString(LPCTSTR pch, int nLength);
  CString(TCHAR ch, int nRepeat = 1);
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCTSTR psz);

  int GetLength() const { return static_cast<int>(m_text.size()); }
  BOOL IsEmpty() const { return m_text.empty(); }
  void Empty();
  TCHAR GetAt(int nIndex) const;  // NUL when out of range
  TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
  operator LPCTSTR() const { return m_text.c_str(); }
  LPCTSTR GetString() const { return m_text.c_str(); }

  CString& operator+=(const CString& s);
  CString& operator+=(LPCTSTR psz);
  CString& operator+=(TCHAR ch);
  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, LPCTSTR b);
  friend CString operator+(LPCTSTR a, const CString& b);
  friend CString operator+(const CString& a, TCHAR b);
  friend CString operator+(TCHAR a, const CString& b);

  // Byte comparison of the whole stored text, NUL bytes included.
  friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
  friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }
  friend bool operator==(const CString& a, LPCTSTR b);
  int CompareNoCase(LPCTSTR psz) const;  // ASCII letters without case, up to the first NUL

  // Index of the first match at or after nStart, or -1. nStart is taken as
  // the start of a character.
  int Find(TCHAR ch, int nStart = 0) const;
  int ReverseFind(TCHAR ch) const;
  // The first character of the text that is one of pszCharSet's.
  int FindOneOf(LPCTSTR pszCharSet) const;

  CString Left(int nCount) const;
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;

  // Blank, tab, carriage return, line feed, vertical tab and form feed.
  CString& TrimLeft();
  CString& TrimRight();
  CString& Trim();

  // ASCII letters only, so both builds agree; stops at the first NUL. Byte
  // by byte: the content test folds its data the same way.
  CString& MakeUpper();

  int Remove(TCHAR ch);  // number removed
  int Replace(TCHAR chOld, TCHAR chNew);

  void Format(LPCTSTR pszFormat, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;

  // A writable buffer of at least nMinBufLength bytes plus a NUL; the old
  // contents stay. ReleaseBuffer(-1) takes the length up to the first NUL,
  // clamped to the buffer.
  LPTSTR GetBuffer(int nMinBufLength);
  void ReleaseBuffer(int nNewLength = -1);

 private:
  std::string m_text;
};

class CStringArray {
 public:
  int GetSize() const { return static_cast<int>(m_items.size()); }
  BOOL IsEmpty() const { return m_items.empty(); }
  // Out-of-range reads give an empty string.
  CString GetAt(int nIndex) const;
  CString operator[](int nIndex) const { return GetAt(nIndex); }
  int Add(const CString& s);  // the new element's index
  // Cuts the array or grows it with empty strings; SetSize(0) empties it
  // and frees its storage.
  void SetSize(int nNewSize);

 private:
  std::vector<CString> m_items;
};
