// Which folder a path leads to, whatever links it goes through: the volume
// serial number and the file index. The walk keeps these for the folders on
// its current path, so a link back to one of them is not entered again.
#pragma once

#include <vector>

#include "platform/win32.h"

struct FolderIdentity {
  DWORD Volume = 0;
  DWORD IndexHigh = 0;
  DWORD IndexLow = 0;

  friend bool operator==(const FolderIdentity& a, const FolderIdentity& b) {
    return a.Volume == b.Volume && a.IndexHigh == b.IndexHigh && a.IndexLow == b.IndexLow;
  }
};

// FALSE when the folder cannot be opened or asked.
BOOL GetFolderIdentity(LPCTSTR lpszFolder, FolderIdentity& identity);

// The identities of the linked folders on the walk's current path, the start
// folder's first.
class CFolderPath {
 public:
  BOOL Contains(const FolderIdentity& identity) const;
  void Push(const FolderIdentity& identity) { m_path.push_back(identity); }
  void Pop() { m_path.pop_back(); }

 private:
  std::vector<FolderIdentity> m_path;
};
