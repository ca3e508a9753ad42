/*
 * Decides whether a new open of a file can coexist with those already recorded for the same device
 * and inode, testing access against share mode in both directions.
 */
#include "platform/sim/Sharing.h"

#include "platform/sim/HandleTable.h"

namespace sim {

bool WantsRead(DWORD access) { return (access & GENERIC_READ) != 0; }

bool WantsWrite(DWORD access) { return (access & GENERIC_WRITE) != 0; }

bool MayShareWith(dev_t dev, ino_t ino, DWORD access, DWORD share) {
  for (const OpenFile* other : OpenFilesOn(dev, ino)) {
    // An open without data access (identity only) takes no part, as on Windows.
    if (!WantsRead(other->access) && !WantsWrite(other->access)) continue;
    // The first two tests ask what the earlier open allows, the last two what the new one allows.
    // A new reader with share 0 is refused beside an existing reader.
    if (WantsRead(access) && !(other->share & FILE_SHARE_READ)) return false;
    if (WantsWrite(access) && !(other->share & FILE_SHARE_WRITE)) return false;
    if (WantsRead(other->access) && !(share & FILE_SHARE_READ)) return false;
    if (WantsWrite(other->access) && !(share & FILE_SHARE_WRITE)) return false;
  }
  return true;
}

}  // namespace sim
