// CFile: reads a file in sequence. Reads are served from a buffer of its
// own, so many small reads cost few system calls.
#pragma once

#include <memory>

#include "platform/framework/Handle.h"
#include "platform/win32.h"

class CFile {
 public:
  enum OpenFlags { modeRead = 0 };

  CFile() = default;
  ~CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // nOpenFlags 0: read only, shared with readers only (other writers are
  // excluded). Other flags are not supported and fail. Nonzero on success.
  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags);
  // The number of bytes read, fewer than nCount only at the end of the file.
  // A failed read counts as the end of the file: what was read is returned
  // and later reads give 0.
  UINT Read(void* lpBuf, UINT nCount);
  void Close();

 private:
  CHandle m_file;
  std::unique_ptr<char[]> m_buffer;  // made on the first buffered read, freed by Close
  size_t m_begin = 0;
  size_t m_end = 0;
  bool m_eof = false;
};
