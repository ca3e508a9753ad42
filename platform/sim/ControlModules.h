// Modules part of the stand-in's control API: what the program asked of the
// DLL search. kernel32.dll is the one system module modelled; its exports
// newer than Windows 2000 (SetDefaultDllDirectories, SetDllDirectoryA) are
// reached only through GetProcAddress, as the program must reach them. A
// test makes a lookup fail with SimFailCall("GetProcAddress", name, ...),
// or the call itself with SimFailCall(name).
#pragma once

#include <string>

#include "platform/sim/Win32Base.h"

struct SimDllSearch {
  bool defaultDirectoriesSet = false;  // SetDefaultDllDirectories succeeded
  DWORD defaultDirectories = 0;        // with these flags
  bool dllDirectorySet = false;        // SetDllDirectoryA set a directory (null sets none)
  std::string dllDirectory;            // with this text
};

SimDllSearch SimGetDllSearch();
