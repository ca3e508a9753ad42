// What Windows a program in this prefix is shown: the version, whether it
// runs under WoW64, the ANSI code page. The scenarios check it, so a
// setting that did not take fails the run instead of passing unseen.
#pragma once
#include <windows.h>

// Prints "version", "reported", "wow64" and "acp" lines; returns 0.
int ReportPlatform();

// Whether the process runs under WoW64 (a 32-bit program on 64-bit
// Windows). IsWow64Process is looked up at run time: Windows 2000 and XP
// before SP2 lack it, and there no program runs under WoW64.
bool RunsUnderWow64(HANDLE process);
