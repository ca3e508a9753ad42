#include "platform/framework/FileFind.h"

#include <cstring>

namespace {

// Windows 7's: named here, since the Windows 2000 headers need not have them.
const FINDEX_INFO_LEVELS kFindExInfoBasic = static_cast<FINDEX_INFO_LEVELS>(1);
const DWORD kFindFirstExLargeFetch = 0x00000002;

// The basic level spares Windows the short name of every entry (Wine 8
// works them out all the same); the large fetch reads the folder in bigger
// batches. Windows before 7 refuses both as a bad parameter and gets the
// plain call, which every Windows has.
HANDLE FirstEntry(const char* name, WIN32_FIND_DATAA* data, FINDEX_SEARCH_OPS op) {
  HANDLE h = ::FindFirstFileExA(name, kFindExInfoBasic, data, op, nullptr, kFindFirstExLargeFetch);
  if (h == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_INVALID_PARAMETER)
    h = ::FindFirstFileA(name, data);
  return h;
}

}  // namespace

CFileFind::CFileFind() {
  std::memset(&m_current, 0, sizeof m_current);
  std::memset(&m_next, 0, sizeof m_next);
}

CFileFind::~CFileFind() { Close(); }

BOOL CFileFind::FindFile(LPCTSTR pstrName) { return Start(pstrName, FindExSearchNameMatch); }

BOOL CFileFind::FindFolders(LPCTSTR pstrName) {
  return Start(pstrName, FindExSearchLimitToDirectories);
}

BOOL CFileFind::Start(LPCTSTR pstrName, FINDEX_SEARCH_OPS op) {
  Close();
  const char* name = pstrName ? pstrName : "*.*";

  // The folder the entries lie in, made absolute now: the current folder
  // may change while the listing runs.
  char small[MAX_PATH];
  DWORD needed = ::GetFullPathNameA(name, sizeof small, small, nullptr);
  if (needed == 0) return Ended(::GetLastError());
  CString full;
  if (needed < sizeof small) {
    full = small;
  } else {
    const DWORD got =
        ::GetFullPathNameA(name, needed, full.GetBuffer(static_cast<int>(needed)), nullptr);
    // 0 when the call fails; the buffer's size or more when the current
    // folder changed since the first call.
    if (got == 0 || got >= needed)
      return Ended(got == 0 ? ::GetLastError() : ERROR_FILENAME_EXCED_RANGE);
    full.ReleaseBuffer(static_cast<int>(got));
  }
  // GetFullPathNameA writes backslashes only, and always one after the drive.
  const int cut = full.ReverseFind('\\');

  m_find.Attach(FirstEntry(name, &m_next, op));
  if (!m_find.IsValid()) return Ended(::GetLastError());
  m_root = full.Left(cut + 1);
  m_hasNext = true;
  return TRUE;
}

BOOL CFileFind::Ended(DWORD reason) {
  // A failing call that left no code still must not read as "running".
  m_endReason = reason != ERROR_SUCCESS ? reason : ERROR_GEN_FAILURE;
  return FALSE;
}

BOOL CFileFind::FindNextFile() {
  if (!m_hasNext) {
    m_hasCurrent = false;
    return FALSE;
  }
  m_current = m_next;
  m_hasCurrent = true;
  // The handle is open while an entry is read ahead.
  m_hasNext = ::FindNextFileA(m_find.Get(), &m_next) != FALSE;
  if (m_hasNext) return TRUE;
  // Nothing follows: the listing is done with, though its last entry is
  // not. Its reason is taken before the close can overwrite the last error.
  Ended(::GetLastError());
  m_find.Close();
  return FALSE;
}

void CFileFind::Close() {
  m_find.Close();
  m_hasCurrent = false;
  m_hasNext = false;
  m_root.Empty();
  m_endReason = ERROR_SUCCESS;
}

CString CFileFind::GetFileName() const {
  return m_hasCurrent ? CString(m_current.cFileName) : CString();
}

CString CFileFind::GetFilePath() const {
  if (!m_hasCurrent) return CString();
  return m_root + m_current.cFileName;
}

BOOL CFileFind::IsDots() const {
  if (!m_hasCurrent) return FALSE;
  return std::strcmp(m_current.cFileName, ".") == 0 || std::strcmp(m_current.cFileName, "..") == 0;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const {
  return m_hasCurrent && (m_current.dwFileAttributes & dwMask) != 0;
}

int64_t CFileFind::GetLength64() const {
  if (!m_hasCurrent) return 0;
  return static_cast<int64_t>((static_cast<uint64_t>(m_current.nFileSizeHigh) << 32) |
                              m_current.nFileSizeLow);
}

CTime CFileFind::GetCreationTime() const {
  return m_hasCurrent ? CTime(m_current.ftCreationTime) : CTime();
}

CTime CFileFind::GetLastWriteTime() const {
  return m_hasCurrent ? CTime(m_current.ftLastWriteTime) : CTime();
}

CTime CFileFind::GetLastAccessTime() const {
  return m_hasCurrent ? CTime(m_current.ftLastAccessTime) : CTime();
}
