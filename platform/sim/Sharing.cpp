#include "platform/sim/Sharing.h"

#include "platform/sim/HandleTable.h"

namespace sim {
namespace {
// Specific rights a caller may pass instead of the generic ones.
const DWORD kFileReadData = 0x0001;
const DWORD kFileWriteData = 0x0002;
const DWORD kFileAppendData = 0x0004;
const DWORD kGenericAll = 0x10000000;
const DWORD kGenericExecute = 0x20000000;
}  // namespace

bool WantsRead(DWORD access) {
  return (access & (GENERIC_READ | kGenericAll | kGenericExecute | kFileReadData)) != 0;
}

bool WantsWrite(DWORD access) {
  return (access & (GENERIC_WRITE | kGenericAll | kFileWriteData | kFileAppendData)) != 0;
}

bool MayShareWith(dev_t dev, ino_t ino, DWORD access, DWORD share) {
  // Opens without data access (identity only) take no part, as on Windows.
  if (!WantsRead(access) && !WantsWrite(access)) return true;
  for (const OpenFile* other : OpenFilesOn(dev, ino)) {
    if (!WantsRead(other->access) && !WantsWrite(other->access)) continue;
    if (WantsRead(access) && !(other->share & FILE_SHARE_READ)) return false;
    if (WantsWrite(access) && !(other->share & FILE_SHARE_WRITE)) return false;
    if (WantsRead(other->access) && !(share & FILE_SHARE_READ)) return false;
    if (WantsWrite(other->access) && !(share & FILE_SHARE_WRITE)) return false;
  }
  return true;
}

}  // namespace sim
