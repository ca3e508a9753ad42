// Narrowing where the loader looks for DLLs, so that one planted beside the
// program (an installer is usually started from a downloads folder) is less
// likely to be loaded in place of the system's. Only the strongest limit
// keeps the program's own folder out; the others leave it searched first.
#pragma once

#include "platform/win32.h"

// Which limit took, from the strongest down.
enum DllSearchLimit {
  // SetDefaultDllDirectories: later loads look in system32 only.
  DLL_SEARCH_SYSTEM32_ONLY,
  // SetDllDirectoryA(""): the current folder is out of the search, but the
  // program's own folder is still searched first for every DLL the system's
  // DLLs load by name later.
  DLL_SEARCH_NO_CURRENT_FOLDER,
  // Neither call exists: the system's own order, the program's folder first.
  DLL_SEARCH_UNCHANGED,
};

// Both calls are newer than Windows 2000, so they are looked up at run time.
DllSearchLimit LimitDllSearch();
