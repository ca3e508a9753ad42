// The one include for Win32 names. On Windows they come from the system
// headers; elsewhere from the POSIX stand-in, which declares the ones the
// program and its tests use, with the same values.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include "platform/sim/Win32.h"
#endif
