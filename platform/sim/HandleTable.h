// The stand-in's kernel handles: open files (and folders opened for their
// identity) and folder listings. Handle values are never reused, so a
// handle closed twice is caught as invalid.
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/Win32Files.h"

namespace sim {

struct OpenFile {
  int fd = -1;
  std::string winPath;
  std::string posixPath;
  DWORD access = 0;  // GENERIC_READ / GENERIC_WRITE
  DWORD share = 0;   // FILE_SHARE_*
  dev_t dev = 0;
  ino_t ino = 0;
  bool folder = false;
};

struct Listing {
  std::string winFolder;  // "C:\a\" as the listing reports paths
  std::string posixFolder;
  std::vector<WIN32_FIND_DATAA> entries;  // already filtered by the mask
  size_t next = 0;                        // entry FindNextFileA hands out next
};

HANDLE AddFile(std::unique_ptr<OpenFile> file);
HANDLE AddListing(std::unique_ptr<Listing> listing);
OpenFile* FindFileHandle(HANDLE h);
Listing* FindListing(HANDLE h);
// Removes and returns the object; null when the handle is not of that kind.
std::unique_ptr<OpenFile> TakeFile(HANDLE h);
std::unique_ptr<Listing> TakeListing(HANDLE h);

// Open files on the same file (device and inode), for the sharing rules.
std::vector<const OpenFile*> OpenFilesOn(dev_t dev, ino_t ino);

int FileHandleCount();
int ListingCount();
void ResetHandles();  // closes whatever is still open

}  // namespace sim
