#include "fileutil/FolderIdentity.h"

#include "platform/framework/Handle.h"

BOOL GetFolderIdentity(LPCTSTR lpszFolder, FolderIdentity& identity) {
  // No access rights asked: only the file's information is read. Backup
  // semantics is what lets CreateFile open a folder at all.
  CHandle folder(::CreateFileA(lpszFolder, 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!folder.IsValid()) return FALSE;
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(folder.Get(), &info)) return FALSE;
  identity.Volume = info.dwVolumeSerialNumber;
  identity.IndexHigh = info.nFileIndexHigh;
  identity.IndexLow = info.nFileIndexLow;
  return TRUE;
}

BOOL CFolderPath::Contains(const FolderIdentity& identity) const {
  for (const FolderIdentity& on : m_path)
    if (on == identity) return TRUE;
  return FALSE;
}
