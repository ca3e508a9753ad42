// The stand-in's Win32 surface: the names the program uses, declared with
// the documented Windows values. Each part lives in a header of its own.
#pragma once

#include "platform/sim/Win32Base.h"
#include "platform/sim/Win32Files.h"
#include "platform/sim/Win32Registry.h"
#include "platform/sim/Win32Window.h"
#include "platform/sim/Win32Gdi.h"
#include "platform/sim/Win32CodePage.h"
