// TEAM NOTE (delete this line when you edit this file): before any edit, read /work/common-brief.md: binding rules for everyone working in this shared tree.
// CFile: reads a file in sequence. Reads are served from a buffer of its
// own, so many small reads cost few system calls.
#pragma once

#include <vector>

#include "platform/framework/Handle.h"
#include "platform/win32.h"

class CFile {
 public:
  enum OpenFlags { modeRead = 0 };

  CFile() = default;
  ~CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // nOpenFlags 0: read only, no sharing of write access. Nonzero on success.
  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags);
  // The number of bytes read, fewer than nCount only at the end of the file.
  UINT Read(void* lpBuf, UINT nCount);
  void Close();

 private:
  CHandle m_file;
  std::vector<char> m_buffer;
  size_t m_begin = 0;
  size_t m_end = 0;
  bool m_eof = false;
};
