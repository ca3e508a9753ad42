// The ANSI code page's lead bytes, for the native build. The code page is
// the stand-in's setting (SimSetAnsiCodePage in ControlCodePage.h).
#pragma once

#include "platform/sim/Win32Base.h"

// TRUE when TestChar begins a two-byte character in the ANSI code page.
BOOL IsDBCSLeadByte(BYTE TestChar);
