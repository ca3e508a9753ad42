// The sharing rules of CreateFileA: a new opener must share what the open
// handles on that file do, and every open handle must share what it asks.
#pragma once

#include <sys/types.h>

#include "platform/sim/Win32Base.h"

namespace sim {

bool WantsRead(DWORD access);
bool WantsWrite(DWORD access);
// True when an open asking `access` with `share` may join the handles
// already open on the file (device and inode).
bool MayShareWith(dev_t dev, ino_t ino, DWORD access, DWORD share);

}  // namespace sim
