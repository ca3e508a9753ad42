// Code-page part of the stand-in's control API: the ANSI code page, which
// decides the lead bytes IsDBCSLeadByte reports. A fresh stand-in has 1252,
// a single-byte code page without lead bytes.
#pragma once

#include "platform/sim/Win32Base.h"

// 1252, or one of the double-byte code pages of Japanese (932), Simplified
// Chinese (936), Korean (949) and Traditional Chinese (950) Windows. FALSE,
// and the code page unchanged, for any other.
BOOL SimSetAnsiCodePage(UINT codePage);
