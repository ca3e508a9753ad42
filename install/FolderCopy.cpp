#include "install/FolderCopy.h"

#include "platform/framework/FileFind.h"

CStringArray CopyCurrentFolder(const CString& supportFolder) {
  CStringArray failed;
  CFileFind find;
  if (!find.FindFile("*.*")) return failed;
  BOOL more = TRUE;
  while (more) {
    more = find.FindNextFile();
    CString name = find.GetFileName();
    // Folders are offered too and refused by CopyFileA; only a file that did
    // not make it is worth a word, told apart by the listing's attributes.
    if (!::CopyFileA(name, supportFolder + name, FALSE) && !find.IsDirectory())
      failed.Add(name);
  }
  return failed;
}
