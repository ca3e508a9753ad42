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

namespace {

const char kSystemFolder[] = "C:\\WINDOWS\\system32";

std::string& SystemFolder() {
  static std::string folder = kSystemFolder;
  return folder;
}

}  // namespace

void SimResetModules() {
  State() = SimDllSearch{};
  SystemFolder() = kSystemFolder;
}

void SimSetSystemDirectory(const char* path) { SystemFolder() = path ? path : ""; }

UINT GetSystemDirectoryA(LPSTR lpBuffer, UINT uSize) {
  if (SimFaultHit("GetSystemDirectoryA", nullptr)) return 0;
  const std::string& folder = SystemFolder();
  // Too small a buffer: the size it would take, the NUL included.
  if (!lpBuffer || uSize <= folder.size()) return static_cast<UINT>(folder.size() + 1);
  std::memcpy(lpBuffer, folder.c_str(), folder.size() + 1);
  return static_cast<UINT>(folder.size());
}

HMODULE LoadLibraryExA(LPCSTR lpLibFileName, HANDLE, DWORD dwFlags) {
  const std::string name = lpLibFileName ? lpLibFileName : "";
  const std::string folder = SystemFolder() + "\\";
  const bool inSystemFolder = name.size() > folder.size() + 4 &&
                              strncasecmp(name.c_str(), folder.c_str(), folder.size()) == 0 &&
                              strcasecmp(name.c_str() + name.size() - 4, ".dll") == 0 &&
                              name.find('\\', folder.size()) == std::string::npos;
  bool loaded = false;
  if (SimFaultHit("LoadLibraryExA", lpLibFileName)) {
    // The injected error stands.
  } else if (!inSystemFolder) {
    SetLastError(126);  // ERROR_MOD_NOT_FOUND: no other module is modelled
  } else {
    loaded = true;
  }
  State().loads.push_back(SimDllLoad{name, dwFlags, loaded});
  // Any handle but null will do: nothing calls into it.
  return loaded
             ? reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x6D000000 + State().loads.size()))
             : nullptr;
}

SimDllSearch SimGetDllSearch() { return State(); }

namespace {

// The load behind a handle LoadLibraryExA gave, or null.
const SimDllLoad* LoadOf(HMODULE module) {
  const uintptr_t index = reinterpret_cast<uintptr_t>(module) - 0x6D000000;
  const auto& loads = State().loads;
  if (index == 0 || index > loads.size() || !loads[index - 1].loaded) return nullptr;
  return &loads[index - 1];
}

bool NamesFile(const std::string& path, const char* name) {
  const size_t length = std::strlen(name);
  return path.size() > length && path[path.size() - length - 1] == '\\' &&
         strcasecmp(path.c_str() + path.size() - length, name) == 0;
}

}  // namespace

BOOL FreeLibrary(HMODULE hLibModule) {
  if (!LoadOf(hLibModule)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  ++State().frees;
  return TRUE;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  if (SimFaultHit("GetProcAddress", lpProcName)) return nullptr;
  if (hModule == sim::kKernel32 && lpProcName)
    for (const Export& e : kKernel32Exports)
      if (std::strcmp(e.name, lpProcName) == 0) return e.proc;
  if (const SimDllLoad* load = LoadOf(hModule))
    if (NamesFile(load->name, "version.dll"))
      if (FARPROC proc = sim::VersionExport(lpProcName)) return proc;
  SetLastError(127);  // ERROR_PROC_NOT_FOUND
  return nullptr;
}
