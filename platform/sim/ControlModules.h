// Modules part of the stand-in's control API: what the program asked of the
// DLL search. kernel32.dll is the one system module modelled; its exports
// newer than Windows 2000 (SetDefaultDllDirectories, SetDllDirectoryA) are
// reached only through GetProcAddress, as the program must reach them. A
// test makes a lookup fail with SimFailCall("GetProcAddress", name, ...),
// or the call itself with SimFailCall(name).
//
// LoadLibraryExA loads nothing: it records the call, and succeeds for a
// file of the system folder (GetSystemDirectoryA) ending in ".dll", every
// system DLL being there; SimFailCall("LoadLibraryExA", name) makes one
// missing. A handle it gave reaches version.dll's exports when it named
// that file (GetFileVersionInfoSizeA, GetFileVersionInfoA, VerQueryValueA,
// reading the PE file's version resource); FreeLibrary is counted.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/Win32Base.h"

struct SimDllLoad {
  std::string name;  // as given to LoadLibraryExA
  DWORD flags;
  bool loaded;
};

struct SimDllSearch {
  bool defaultDirectoriesSet = false;  // SetDefaultDllDirectories succeeded
  DWORD defaultDirectories = 0;        // with these flags
  bool dllDirectorySet = false;        // SetDllDirectoryA set a directory (null sets none)
  std::string dllDirectory;            // with this text
  std::vector<SimDllLoad> loads;       // every LoadLibraryExA, in order
  int frees = 0;                       // FreeLibrary calls that succeeded
};

SimDllSearch SimGetDllSearch();
// What GetSystemDirectoryA reports; "C:\WINDOWS\system32" after a reset.
void SimSetSystemDirectory(const char* path);
