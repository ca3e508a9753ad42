// CPathParts: one path, or a command line of a path and its arguments, split
// once into drive, directory, title and extension, and put together again.
// The directory components and the argument list are split on first use.
#pragma once

#include <vector>

#include "fileutil/PathArgument.h"
#include "platform/framework/String.h"

class CPathParts {
 public:
  // bFolder: the whole text names a folder, its last component included.
  // bArguments: the text is a command line whose arguments follow the path.
  // A null text is taken as empty. A text of MAX_PATH characters or more is
  // refused: it is kept as the input, and every part stays empty.
  CPathParts(LPCTSTR lpszPath, BOOL bFolder, BOOL bArguments);
  CPathParts(const CPathParts&) = default;
  CPathParts& operator=(const CPathParts&) = default;
  CPathParts(CPathParts&&) noexcept = default;
  CPathParts& operator=(CPathParts&&) noexcept = default;
  virtual ~CPathParts() = default;

  // lpszPath with a "\" (or "/" when bForward) appended, unless it is empty
  // or already ends in either separator.
  static CString AddSeparator(LPCTSTR lpszPath, BOOL bForward);

  CString GetLocation() const;   // drive and directory
  CString GetFileName() const;   // title and extension
  CString GetExtension() const;  // with its dot; empty when there is none
  // bInput: the text as given (which already holds any arguments); otherwise
  // the joined parts. bArguments: the path, quoted when it holds a blank, a
  // blank and the argument text.
  CString GetFullPath(BOOL bArguments, BOOL bInput);
  // GetFullPath(FALSE, FALSE), valid until the next call or destruction.
  LPCTSTR GetPathText();
  CString GetDirectory(int nIndex);  // below 0: the whole directory
  int GetDirectoryCount();
  BOOL IsDriveAbsolute() const;
  BOOL IsRelative() const;
  BOOL HasTitle() const;
  // Below 0: the whole argument text; otherwise that element's name or value.
  CString GetArgument(int nIndex, BOOL bName);
  int GetArgumentCount();

 private:
  void Parse(LPCTSTR lpszPath, BOOL bFolder, BOOL bArguments);
  void SplitDirectory();
  void ParseArguments();
  void AddArgument(CPathArgument& pending);

  CString Input;
  CString Drive;
  CStringArray Directories;
  CString Directory;
  CString Title;
  CString Extension;
  CString ArgumentText;
  std::vector<CPathArgument> Arguments;
  BOOL Relative = FALSE;
  CString FullPath;
};
