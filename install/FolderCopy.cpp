#include "install/FolderCopy.h"

#include "platform/framework/FileFind.h"
#include "platform/framework/PathLength.h"

namespace {

const char kPattern[] = "*.*";

// A folder with nothing (more) in it is no fault; any other end of the
// listing leaves entries unvisited.
bool ListingBroke(const CFileFind& find) {
  const DWORD reason = find.GetEndReason();
  return reason != ERROR_NO_MORE_FILES && reason != ERROR_FILE_NOT_FOUND;
}

// Copies from read-only media (a CD, a write-protected share) arrive
// read-only, since CopyFileA copies the attributes, and CopyFileA refuses to
// replace a read-only file: the next installation would fail on each of
// them. Only a file this run has just written is touched. A failure here is
// passed over: the file itself is in place.
void MakeWritable(const CString& copied) {
  const DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                          FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY;
  const DWORD attributes = ::GetFileAttributesA(copied);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return;
  const DWORD kept = attributes & kSettable & ~FILE_ATTRIBUTE_READONLY;
  ::SetFileAttributesA(copied, kept ? kept : FILE_ATTRIBUTE_NORMAL);
}

// Folders are offered too and refused by CopyFileA; only a file that did
// not make it is worth a word, told apart by the listing's attributes.
bool CopyEntry(const CFileFind& find, const CString& supportFolder) {
  const CString name = find.GetFileName();
  const CString target = supportFolder + name;
  const CString source = find.GetFilePath();
  // A path Windows would refuse is refused here too, where Wine would copy it.
  if (!FitsPathLength(target) || !FitsPathLength(source)) return !!find.IsDirectory();
  if (!::CopyFileA(name, target, FALSE)) return !!find.IsDirectory();
  if (find.MatchesMask(FILE_ATTRIBUTE_READONLY)) MakeWritable(target);
  return true;
}

}  // namespace

CStringArray CopyCurrentFolder(const CString& supportFolder) {
  CStringArray failed;
  CFileFind find;
  if (!find.FindFile(kPattern)) {
    // Nothing of the folder is known, so nothing can be named but the whole.
    if (ListingBroke(find)) failed.Add(kPattern);
    return failed;
  }
  BOOL more = TRUE;
  while (more) {
    more = find.FindNextFile();
    if (!CopyEntry(find, supportFolder)) failed.Add(find.GetFileName());
    if (!more && ListingBroke(find)) failed.Add(kPattern);
  }
  return failed;
}
