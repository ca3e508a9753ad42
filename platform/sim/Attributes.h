// What a listing and GetFileAttributesA report for a POSIX entry: the DOS
// attributes as Wine and Samba keep them, and the three times.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/sim/Win32Files.h"

namespace sim {

// Fills everything but the name. False for a dangling link, which is not
// listed. `name` is the entry's own name (dot-files are hidden).
bool DescribeEntry(const std::string& posix, const std::string& name, WIN32_FIND_DATAA* data);
// The same for `path` relative to the open folder `folderFd` (AT_FDCWD for
// none); `posix` is the entry's full path, for the DOS attributes.
bool DescribeEntryAt(int folderFd, const char* path, const std::string& posix,
                     const std::string& name, WIN32_FIND_DATAA* data);

// Attributes only; INVALID_FILE_ATTRIBUTES when the entry cannot be seen.
DWORD EntryAttributes(const std::string& posix, const std::string& name);

FILETIME ToFileTime(const struct timespec& ts);
struct timespec FromFileTime(const FILETIME& ft);

// Creation times set through the control API, keyed by the file's identity.
void SetCreationOverride(dev_t dev, ino_t ino, const FILETIME& ft);
void ResetAttributes();

}  // namespace sim
