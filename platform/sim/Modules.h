// The system modules the stand-in models, for GetModuleHandleA.
#pragma once

#include "platform/sim/Win32Window.h"

namespace sim {

// The handle of a modelled system module ("kernel32.dll"), or null.
HMODULE SystemModule(const char* name);

// version.dll's export of that name, or null (Version.cpp).
FARPROC VersionExport(const char* name);

}  // namespace sim
