// CFileSearch: walks a folder tree depth first on the calling thread, tests
// the entries that fit a mask against the filters of a SearchOptions, keeps
// the paths that pass and reports every step to an optional callback.
//
// The callback may call anything on this object, a whole nested Run
// included: a run keeps its listings and options on its own call frames and
// only ever appends to Results as the list is at that moment.
#pragma once

#include "fileutil/PathParts.h"
#include "fileutil/SearchOptions.h"
#include "platform/framework/String.h"
#include "platform/win32.h"

class CFileFind;
class CFolderPath;

class CFileSearch {
 public:
  CFileSearch();
  virtual ~CFileSearch();
  CFileSearch(const CFileSearch&) = delete;
  CFileSearch& operator=(const CFileSearch&) = delete;

  void SetNotify(SearchNotify pNotify, void* pData);
  // Empties Results and frees its storage.
  void Clear();
  // Adds the separator to options.Folder, walks the tree and gives the
  // number of results, those of earlier runs included.
  int Run(SearchOptions& options);
  int GetCount() const;
  // The result at nIndex; the parts of an empty path when out of range.
  CPathParts GetItem(int nIndex) const;
  // The content test: the file holds lpszText, letters without case and
  // its NUL bytes left out. Reports NOTIFY_TEXT_PROGRESS every ten blocks.
  BOOL FileContainsText(LPCTSTR lpszPath, LPCTSTR lpszText);

  // Full paths that passed, in the order they passed; folders end in "\".
  CStringArray Results;
  SearchNotify Notify;
  void* NotifyData;

 private:
  friend class CFileSearchProgress;

  void Walk(const SearchOptions& options, CFolderPath& linked);
  void WalkSubfolders(const SearchOptions& options, CFolderPath& linked);
  void TestEntries(const SearchOptions& options);
  BOOL Passes(const CFileFind& entry, const SearchOptions& options);
  void Send(int nStatus);
};
