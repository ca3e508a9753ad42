// CFileFind: a folder listing by wildcard mask over FindFirstFileExA.
// Protocol: FindFile starts the listing and is nonzero when one entry fits;
// each FindNextFile moves to the next entry and is nonzero while a further
// entry follows it, so the caller handles each entry after the call, the
// last one (after the call that returned zero) included. The listing's
// handle is let go as soon as the last entry has been read ahead, and why
// the listing ended is kept: GetEndReason.
#pragma once

#include <cstdint>

#include "platform/framework/FindHandle.h"
#include "platform/framework/String.h"
#include "platform/framework/Time.h"
#include "platform/win32.h"

class CFileFind {
 public:
  CFileFind();
  ~CFileFind();
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // pstrName is a folder and mask ("c:\a\*.*"); null means "*.*".
  BOOL FindFile(LPCTSTR pstrName = nullptr);
  // FindFile for a walk that wants the folders only. The limit is a hint a
  // file system may pass over, and NTFS, Wine and the stand-in all do: the
  // files come too, so the caller still asks IsDirectory of each entry.
  BOOL FindFolders(LPCTSTR pstrName = nullptr);
  BOOL FindNextFile();
  void Close();

  // Why the listing ended, once FindFile or FindNextFile has returned zero:
  // ERROR_NO_MORE_FILES after the last entry, ERROR_FILE_NOT_FOUND when
  // nothing fitted, anything else when it could not start or broke off
  // with entries unvisited. ERROR_SUCCESS while it runs.
  DWORD GetEndReason() const { return m_endReason; }

  CString GetFileName() const;
  // The folder made absolute, one "\" unless it already ends in one, the name.
  CString GetFilePath() const;
  BOOL IsDots() const;
  BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
  BOOL MatchesMask(DWORD dwMask) const;
  int64_t GetLength64() const;
  CTime GetCreationTime() const;
  CTime GetLastWriteTime() const;
  CTime GetLastAccessTime() const;

 private:
  BOOL Start(LPCTSTR pstrName, FINDEX_SEARCH_OPS op);
  BOOL Ended(DWORD reason);  // keeps the reason, FALSE

  CFindHandle m_find;
  WIN32_FIND_DATAA m_current;  // the entry the caller is looking at
  WIN32_FIND_DATAA m_next;     // read ahead, valid while m_hasNext
  bool m_hasCurrent = false;
  bool m_hasNext = false;
  CString m_root;  // absolute folder, ending in a separator
  DWORD m_endReason = ERROR_SUCCESS;
};
