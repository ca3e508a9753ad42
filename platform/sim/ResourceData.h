// The program's resources as the dialog manager reads them (Resources.cpp).
#pragma once

#include "platform/sim/Win32Base.h"
#include "platform/sim/Win32Window.h"

namespace sim {

// The bytes of a resource, or null when there is none.
const void* FindResourceData(const char* name, const char* type, DWORD* size);
HBITMAP LoadBitmapResource(const char* name);

}  // namespace sim
