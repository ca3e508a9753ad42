// The block logic of the content test, apart from the file it reads, so a
// test can feed it and watch the reads it makes.
#pragma once

#include "platform/win32.h"

class CTextSource {
 public:
  // Up to nCount bytes into lpBuf; fewer only at the end of the data.
  virtual UINT Read(void* lpBuf, UINT nCount) = 0;
  // Called once after each block has been looked at, found or not.
  virtual void BlockDone() = 0;

 protected:
  ~CTextSource() = default;
};

// TRUE when the data, its NUL bytes left out and preceded by L spaces, holds
// pszText, letters without case; L is the text's length. The data is read
// in blocks of B = max(128, 2 L) bytes: each read asks for B - L new bytes,
// which are looked at behind the last L bytes of what was looked at before,
// so a text across two reads is found. Reading stops at the first block
// that holds the text. An empty or null text is never found, nothing read.
BOOL TextSourceContains(CTextSource& source, LPCTSTR pszText);
