#include "platform/framework/File.h"

#include <cstring>

namespace {
// Large enough that a file is read in a few system calls. The buffer is on
// the heap, made on the first read that needs it: a search nested in the
// content test's progress callback holds one per level.
const size_t kBufferSize = 64 * 1024;
}  // namespace

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags) {
  Close();
  // No name is refused by CreateFileA itself.
  if (nOpenFlags != modeRead) return FALSE;
  m_file.Attach(::CreateFileA(lpszFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  return m_file.IsValid() ? TRUE : FALSE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  char* out = static_cast<char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    if (m_begin < m_end) {
      size_t take = m_end - m_begin;
      if (take > nCount - done) take = nCount - done;
      std::memcpy(out + done, m_buffer.get() + m_begin, take);
      m_begin += take;
      done += static_cast<UINT>(take);
      continue;
    }
    if (m_eof || !m_file.IsValid()) break;
    const UINT wanted = nCount - done;
    // A large request goes straight to the caller's memory.
    const bool direct = wanted >= kBufferSize;
    if (!direct && !m_buffer) m_buffer.reset(new char[kBufferSize]);
    char* target = direct ? out + done : m_buffer.get();
    const DWORD ask = direct ? wanted : static_cast<DWORD>(kBufferSize);
    DWORD got = 0;
    // A read error ends the file: the caller gets what was read so far.
    if (!::ReadFile(m_file.Get(), target, ask, &got, nullptr) || got == 0) {
      m_eof = true;
      break;
    }
    // A disk file comes up short only at its end: no read after it to learn so.
    if (got < ask) m_eof = true;
    if (direct) {
      done += got;
    } else {
      m_begin = 0;
      m_end = got;
    }
  }
  return done;
}

void CFile::Close() {
  m_file.Close();
  m_buffer.reset();
  m_begin = 0;
  m_end = 0;
  m_eof = false;
}
