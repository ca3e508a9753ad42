// Keeping DLLs planted beside the program (an installer is usually started
// from a downloads folder) from being loaded in place of the system's.
#pragma once

#include "platform/win32.h"

// Which limit took, from the strongest down.
enum DllSearchLimit {
  DLL_SEARCH_SYSTEM32_ONLY,      // SetDefaultDllDirectories: system32 only
  DLL_SEARCH_NO_CURRENT_FOLDER,  // SetDllDirectoryA(""): the current folder is out
  DLL_SEARCH_UNCHANGED,          // neither call exists: the system's own order
};

// Both calls are newer than Windows 2000, so they are looked up at run time.
DllSearchLimit LimitDllSearch();
