// Keeping DLLs planted beside the program (an installer is usually started
// from a downloads folder) from being loaded in place of the system's. What
// each limit covers, and what it does not:
//
// - None covers the exe's own imports (kernel32, user32, gdi32, advapi32,
//   msvcrt), theirs, and what they load as they start: all that happens
//   before the program's first instruction. The first four are KnownDLLs
//   on every Windows and always come from the system folder; msvcrt is not
//   one on every system, and where it is not, a planted msvcrt.dll is
//   taken. No code of the program can change that.
// - DLL_SEARCH_SYSTEM32_ONLY (SetDefaultDllDirectories; Windows 8, or 7 and
//   Vista with the loader update): every DLL loaded afterwards without a
//   path, by the program or by a system DLL on its behalf, and what it
//   imports, comes from the system folder only. Neither the program's
//   folder nor the current folder is searched.
// - DLL_SEARCH_NO_CURRENT_FOLDER (SetDllDirectoryA(""); XP SP1 on): the
//   current folder is no longer searched, but the program's own folder
//   still comes first for every name loaded without a path. So the DLLs
//   that system DLLs are known to load that way later (the list in
//   DllSearch.cpp) are loaded at once from the system folder by full path,
//   and those later loads find them already in the process. Any other name
//   a system DLL loads later without a path is still looked for beside the
//   exe first.
// - DLL_SEARCH_UNCHANGED (Windows 2000, XP before SP1): the same early loads
//   from the system folder; the current folder stays in the search too, in
//   front of the system folders unless safe DLL search mode is on.
#pragma once

#include "platform/win32.h"

// Which limit took, from the strongest down.
enum DllSearchLimit {
  DLL_SEARCH_SYSTEM32_ONLY,      // SetDefaultDllDirectories: system32 only
  DLL_SEARCH_NO_CURRENT_FOLDER,  // SetDllDirectoryA(""): the current folder is out
  DLL_SEARCH_UNCHANGED,          // neither call exists: the system's own order
};

// Both calls are newer than Windows 2000, so they are looked up at run
// time. Called first thing, before any window exists.
DllSearchLimit LimitDllSearch();
