// kernel32's exports that the program looks up at run time, and the lookup.
#include <strings.h>

#include <cstring>

#include "platform/sim/ControlModules.h"
#include "platform/sim/Faults.h"
#include "platform/sim/Modules.h"
#include "platform/sim/SimParts.h"
#include "platform/sim/Win32.h"

namespace {

SimDllSearch& State() {
  static SimDllSearch state;
  return state;
}

BOOL WINAPI SetDefaultDllDirectories(DWORD DirectoryFlags) {
  if (SimFaultHit("SetDefaultDllDirectories", nullptr)) return FALSE;
  // Any other flag is a bad parameter on Windows.
  const DWORD known = 0x00000100 | 0x00000200 | 0x00000400 | 0x00000800 | 0x00001000;
  if (DirectoryFlags == 0 || (DirectoryFlags & ~known) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  State().defaultDirectoriesSet = true;
  State().defaultDirectories = DirectoryFlags;
  return TRUE;
}

// "" takes the current folder out of the search; null puts the default
// order back, as if no directory had ever been set.
BOOL WINAPI SetDllDirectoryA(LPCSTR lpPathName) {
  if (SimFaultHit("SetDllDirectoryA", lpPathName)) return FALSE;
  State().dllDirectorySet = lpPathName != nullptr;
  State().dllDirectory = lpPathName ? lpPathName : "";
  return TRUE;
}

struct Export {
  const char* name;
  FARPROC proc;
};

const Export kKernel32Exports[] = {
    {"SetDefaultDllDirectories",
     reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&SetDefaultDllDirectories))},
    {"SetDllDirectoryA", reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&SetDllDirectoryA))},
};

}  // namespace

namespace sim {

const HMODULE kKernel32 = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x7C800000));

// Module names match without case, with or without ".dll", as Windows does.
HMODULE SystemModule(const char* name) {
  if (strcasecmp(name, "kernel32.dll") == 0 || strcasecmp(name, "kernel32") == 0) return kKernel32;
  return nullptr;
}

}  // namespace sim

void SimResetModules() { State() = SimDllSearch{}; }

SimDllSearch SimGetDllSearch() { return State(); }

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  if (SimFaultHit("GetProcAddress", lpProcName)) return nullptr;
  if (hModule == sim::kKernel32 && lpProcName)
    for (const Export& e : kKernel32Exports)
      if (std::strcmp(e.name, lpProcName) == 0) return e.proc;
  SetLastError(127);  // ERROR_PROC_NOT_FOUND
  return nullptr;
}
