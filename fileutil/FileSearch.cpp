#include "fileutil/FileSearch.h"

#include "fileutil/FolderIdentity.h"
#include "fileutil/TextScan.h"
#include "platform/framework/File.h"
#include "platform/framework/FileFind.h"
#include "platform/framework/PathLength.h"

// Feeds the content test from a file and counts its blocks for the
// progress notification. The count grows only while a callback is set.
class CFileSearchProgress : public CTextSource {
 public:
  CFileSearchProgress(CFileSearch& search, CFile& file) : m_search(search), m_file(file) {}

  UINT Read(void* lpBuf, UINT nCount) override { return m_file.Read(lpBuf, nCount); }
  void BlockDone() override {
    if (!m_search.Notify) return;
    if (++m_blocks % 10 == 0) m_search.Send(NOTIFY_TEXT_PROGRESS);
  }

 private:
  CFileSearch& m_search;
  CFile& m_file;
  unsigned m_blocks = 0;
};

namespace {

// An entry whose full path passes MAX_PATH - 1 characters cannot be named
// to the ANSI file calls: it is passed over unseen, a folder with all it
// holds, so the walk never reports what no one could open.
bool TooLong(const CFileFind& entry) { return !FitsPathLength(entry.GetFilePath()); }

}  // namespace

CFileSearch::CFileSearch() : Notify(nullptr), NotifyData(nullptr) {}

CFileSearch::~CFileSearch() = default;

void CFileSearch::SetNotify(SearchNotify pNotify, void* pData) {
  Notify = pNotify;
  NotifyData = pData;
}

void CFileSearch::Clear() {
  if (Results.GetSize() > 0) Results.SetSize(0);
}

int CFileSearch::GetCount() const { return Results.GetSize(); }

CPathParts CFileSearch::GetItem(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return CPathParts("", FALSE, FALSE);
  return CPathParts(Results[nIndex], FALSE, FALSE);
}

int CFileSearch::Run(SearchOptions& options) {
  options.Folder = CPathParts::AddSeparator(options.Folder, FALSE);
  // The run works on its own copy: a callback may change or reuse the
  // caller's record while the walk goes on.
  const SearchOptions own(options);
  CFolderPath linked;
  if (own.Recurse) {
    // A link back to the start folder must be caught too.
    FolderIdentity start;
    if (GetFolderIdentity(own.Folder + ".", start)) linked.Push(start);
  }
  Walk(own, linked);
  return GetCount();
}

void CFileSearch::Walk(const SearchOptions& options, CFolderPath& linked) {
  if (options.Recurse) WalkSubfolders(options, linked);
  Send(NOTIFY_FOLDER);
  TestEntries(options);
}

void CFileSearch::WalkSubfolders(const SearchOptions& options, CFolderPath& linked) {
  CFileFind find;
  BOOL more = find.FindFolders(options.Folder + "*.*");
  while (more) {
    more = find.FindNextFile();
    if (!find.MatchesMask(FILE_ATTRIBUTE_DIRECTORY) || find.IsDots() || TooLong(find)) continue;
    SearchOptions sub(options);
    sub.Folder = options.Folder + find.GetFileName();
    // Only a link or junction can lead back to a folder on the current
    // path; an ordinary folder costs no extra call. A link whose target
    // cannot be told is not followed, so the walk always ends.
    if (find.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT)) {
      FolderIdentity target;
      if (!GetFolderIdentity(sub.Folder, target) || linked.Contains(target)) continue;
      sub.Folder = CPathParts::AddSeparator(sub.Folder, FALSE);
      linked.Push(target);
      Walk(sub, linked);
      linked.Pop();
    } else {
      sub.Folder = CPathParts::AddSeparator(sub.Folder, FALSE);
      Walk(sub, linked);
    }
  }
  find.Close();
}

void CFileSearch::TestEntries(const SearchOptions& options) {
  CFileFind find;
  BOOL more = find.FindFile(options.Folder + options.Mask);
  while (more) {
    more = find.FindNextFile();
    if (find.IsDots() || TooLong(find)) continue;
    if (!Passes(find, options)) {
      Send(NOTIFY_NO_MATCH);
      continue;
    }
    CString path = find.GetFilePath();
    if (find.MatchesMask(FILE_ATTRIBUTE_DIRECTORY)) path += '\\';
    Results.Add(path);
    Send(NOTIFY_MATCH);
  }
  find.Close();
}

// In this order, the costly content test last; the first failing test ends it.
BOOL CFileSearch::Passes(const CFileFind& entry, const SearchOptions& o) {
  if ((o.Flags & SEARCH_BY_ATTRIBUTES) && !entry.MatchesMask(o.Attributes)) return FALSE;
  if (o.Flags & SEARCH_BY_SIZE) {
    const int64_t size = entry.GetLength64();
    if (size < o.SizeFrom || size > o.SizeTo) return FALSE;
  }
  if (o.Flags & SEARCH_BY_MODIFIED) {
    const CTime t = entry.GetLastWriteTime();
    if (t < o.ModifiedFrom || t > o.ModifiedTo) return FALSE;
  }
  if (o.Flags & SEARCH_BY_CREATED) {
    const CTime t = entry.GetCreationTime();
    if (t < o.CreatedFrom || t > o.CreatedTo) return FALSE;
  }
  if (o.Flags & SEARCH_BY_ACCESSED) {
    const CTime t = entry.GetLastAccessTime();
    if (t < o.AccessedFrom || t > o.AccessedTo) return FALSE;
  }
  if (o.Flags & SEARCH_BY_TEXT) return FileContainsText(entry.GetFilePath(), o.Text);
  return TRUE;
}

BOOL CFileSearch::FileContainsText(LPCTSTR lpszPath, LPCTSTR lpszText) {
  CFile file;
  if (!file.Open(lpszPath, 0)) return FALSE;
  CFileSearchProgress source(*this, file);
  const BOOL found = TextSourceContains(source, lpszText);
  file.Close();
  return found;
}

void CFileSearch::Send(int nStatus) {
  // Read afresh each time: the callback may replace itself.
  if (Notify) Notify(this, nStatus, NotifyData);
}
