#include "install/FolderCopy.h"

#include "platform/framework/FileFind.h"
#include "platform/framework/Handle.h"
#include "platform/framework/PathLength.h"

namespace {

const char kPattern[] = "*.*";
const char kLoadList[] = "ACAD.RX";

BOOL Fault(CopyFault& fault, const CString& name, DWORD error) {
  fault.name = name;
  fault.error = error;
  return FALSE;
}

// A call that failed without saying why still failed: the fallback stands
// in for the missing code.
DWORD LastErrorOr(DWORD fallback) {
  const DWORD error = ::GetLastError();
  return error != ERROR_SUCCESS ? error : fallback;
}

// A folder with nothing (more) in it is no fault; any other end of the
// listing leaves entries unvisited.
BOOL ListingEnd(const CFileFind& find, CopyFault& fault) {
  const DWORD reason = find.GetEndReason();
  if (reason == ERROR_NO_MORE_FILES || reason == ERROR_FILE_NOT_FOUND) return TRUE;
  return Fault(fault, CString(), reason);
}

bool IsReadOnlyFile(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
         !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The attributes without read-only, as SetFileAttributesA takes them.
DWORD Writable(DWORD attributes) {
  const DWORD kSettable = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_TEMPORARY;
  const DWORD kept = attributes & kSettable;
  return kept ? kept : FILE_ATTRIBUTE_NORMAL;
}

// Copies from read-only media (a CD, a write-protected share) arrive
// read-only, since CopyFileA copies the attributes: the next installation
// would have to clear them again. A failure here is passed over: the file
// itself is in place.
void MakeWritable(const CString& copied) {
  const DWORD attributes = ::GetFileAttributesA(copied);
  if (IsReadOnlyFile(attributes)) ::SetFileAttributesA(copied, Writable(attributes));
}

// 0 when `access` to the file is granted with nothing shared, else why not.
// OPEN_EXISTING creates nothing, and a handle closed unused changes neither
// content nor times.
DWORD OpenedAlone(const CString& path, DWORD access) {
  CHandle file(
      ::CreateFileA(path, access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.IsValid() ? 0 : LastErrorOr(ERROR_ACCESS_DENIED);
}

// 0 when the target is absent or may be replaced now, else the reason. A
// write open without sharing meets every other handle on the file. A
// read-only file refuses write access to anyone, so it is opened for
// reading instead, still without sharing: that meets every handle that
// reads or writes it.
DWORD ReplaceRefusal(const CString& target) {
  DWORD error = OpenedAlone(target, GENERIC_WRITE);
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return 0;
  if (error == ERROR_ACCESS_DENIED && IsReadOnlyFile(::GetFileAttributesA(target)))
    error = OpenedAlone(target, GENERIC_READ);
  return error;
}

// The read-only attribute goes just before this file's own copy, and comes
// back when the copy fails, so a refused installation changes nothing.
DWORD CopyOne(const CString& name, const CString& target) {
  const DWORD attributes = ::GetFileAttributesA(target);
  const bool cleared =
      IsReadOnlyFile(attributes) && ::SetFileAttributesA(target, Writable(attributes));
  if (::CopyFileA(name, target, FALSE)) {
    MakeWritable(target);
    return 0;
  }
  const DWORD error = LastErrorOr(ERROR_ACCESS_DENIED);
  if (cleared) ::SetFileAttributesA(target, attributes);
  return error;
}

}  // namespace

bool InUse(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

BOOL ListAddinFiles(CStringArray& names, CopyFault& fault) {
  names.SetSize(0);
  CFileFind find;
  BOOL more = find.FindFile(kPattern);
  if (!more) return ListingEnd(find, fault);
  while (more) {
    more = find.FindNextFile();
    if (find.IsDirectory()) continue;
    const CString name = find.GetFileName();
    if (name.CompareNoCase(kLoadList) == 0) continue;
    // A path Windows would refuse is refused here too, where Wine would take it.
    if (!FitsPathLength(find.GetFilePath())) return Fault(fault, name, ERROR_FILENAME_EXCED_RANGE);
    names.Add(name);
  }
  return ListingEnd(find, fault);
}

bool HoldsAddin(const CStringArray& names) {
  for (int i = 0; i < names.GetSize(); ++i)
    if (names[i].CompareNoCase(kAddinFile) == 0) return true;
  return false;
}

BOOL CheckCopies(const CStringArray& names, const CString& supportFolder, CopyFault& fault) {
  for (int i = 0; i < names.GetSize(); ++i) {
    // A name the ANSI code page cannot hold is listed with stand-in
    // characters, and no file answers to it.
    if (::GetFileAttributesA(names[i]) == INVALID_FILE_ATTRIBUTES)
      return Fault(fault, names[i], LastErrorOr(ERROR_FILE_NOT_FOUND));
    const CString target = supportFolder + names[i];
    if (!FitsPathLength(target)) return Fault(fault, names[i], ERROR_FILENAME_EXCED_RANGE);
    const DWORD refusal = ReplaceRefusal(target);
    if (refusal != 0) return Fault(fault, names[i], refusal);
  }
  return TRUE;
}

BOOL CopyFiles(const CStringArray& names, const CString& supportFolder, CopyFault& fault) {
  for (int i = 0; i < names.GetSize(); ++i) {
    const DWORD error = CopyOne(names[i], supportFolder + names[i]);
    if (error != 0) return Fault(fault, names[i], error);
  }
  return TRUE;
}
