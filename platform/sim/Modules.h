// The system modules the stand-in models, for GetModuleHandleA.
#pragma once

#include "platform/sim/Win32Base.h"

namespace sim {

// The handle of a modelled system module ("kernel32.dll"), or null.
HMODULE SystemModule(const char* name);

}  // namespace sim
