// Helpers the stand-in's file calls share.
#pragma once

#include <string>

#include "platform/sim/Win32Base.h"

namespace sim {

// The entry's READONLY attribute, as the listing reports it.
bool IsReadOnly(const std::string& posix);
// How many of `wanted` bytes a WriteFile on this path may write: all of
// them unless a short write was asked for through the control API.
DWORD TakeShortWrite(const std::string& winPath, DWORD wanted);
void ResetShortWrites();

}  // namespace sim
