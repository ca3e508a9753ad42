// The volumes of the stand-in: drive C:, and folders below it that the
// control API mounts as volumes of their own, as NTFS mounts a volume on an
// empty folder. Each volume has its own serial number and numbers its own
// files, so the same file index comes up on more than one of them.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/sim/Win32Base.h"

namespace sim {

struct VolumePlace {
  DWORD serial;
  bool root;  // the volume's root folder
};

// Where the entry at `posix` (any spelling, links included) lies; `dev` is
// its POSIX device, whose number stands for a volume nothing mounted.
VolumePlace PlaceOf(const std::string& posix, dev_t dev);
// A folder a volume is mounted on, which lists as a reparse point.
bool IsMountedFolder(const std::string& posix);
void ResetVolumes();

}  // namespace sim
