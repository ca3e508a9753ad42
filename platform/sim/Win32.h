// The stand-in's Win32 surface: the Win32 functions it defines and the
// types, structs and values their callers pass, declared with the
// documented Windows values. It is not all of Win32, only what the program,
// its tests and its tools use; the sim_surface test fails on any function
// here that nothing outside the stand-in calls. Each part lives in a header
// of its own.
#pragma once

#include "platform/sim/Win32Base.h"
#include "platform/sim/Win32CodePage.h"
#include "platform/sim/Win32Files.h"
#include "platform/sim/Win32Gdi.h"
#include "platform/sim/Win32Registry.h"
#include "platform/sim/Win32Window.h"
