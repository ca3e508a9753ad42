#include "install/FolderCopy.h"

#include "platform/framework/FileFind.h"

namespace {

const char kPattern[] = "*.*";

// Read straight after the listing call that said no: a folder with nothing
// (more) in it is no fault, any other end leaves entries unvisited.
bool ListingBroke() {
  const DWORD error = ::GetLastError();
  return error != ERROR_SUCCESS && error != ERROR_NO_MORE_FILES && error != ERROR_FILE_NOT_FOUND;
}

}  // namespace

CStringArray CopyCurrentFolder(const CString& supportFolder) {
  CStringArray failed;
  CFileFind find;
  if (!find.FindFile(kPattern)) {
    // Nothing of the folder is known, so nothing can be named but the whole.
    if (ListingBroke()) failed.Add(kPattern);
    return failed;
  }
  BOOL more = TRUE;
  while (more) {
    more = find.FindNextFile();
    const bool broke = !more && ListingBroke();
    CString name = find.GetFileName();
    // Folders are offered too and refused by CopyFileA; only a file that did
    // not make it is worth a word, told apart by the listing's attributes.
    if (!::CopyFileA(name, supportFolder + name, FALSE) && !find.IsDirectory())
      failed.Add(name);
    if (broke) failed.Add(kPattern);
  }
  return failed;
}
