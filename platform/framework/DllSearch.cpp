#include "platform/framework/DllSearch.h"

namespace {

// Windows 8 (and 7 or Vista with KB2533623) and XP SP1 respectively: not in
// the Windows 2000 headers, so named here beside their lookup.
typedef BOOL(WINAPI* SetDefaultDllDirectoriesFn)(DWORD DirectoryFlags);
typedef BOOL(WINAPI* SetDllDirectoryAFn)(LPCSTR lpPathName);
const DWORD kLoadLibrarySearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

template <class Fn>
Fn Lookup(HMODULE module, LPCSTR name) {
  FARPROC proc = module ? ::GetProcAddress(module, name) : nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
}

}  // namespace

DllSearchLimit LimitDllSearch() {
  HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
  if (auto setDefault = Lookup<SetDefaultDllDirectoriesFn>(kernel, "SetDefaultDllDirectories"))
    if (setDefault(kLoadLibrarySearchSystem32)) return DLL_SEARCH_SYSTEM32_ONLY;
  if (auto setDirectory = Lookup<SetDllDirectoryAFn>(kernel, "SetDllDirectoryA"))
    if (setDirectory("")) return DLL_SEARCH_NO_CURRENT_FOLDER;
  // Windows 2000 and XP before SP1. Of the program's imports, kernel32,
  // user32, gdi32 and advapi32 are KnownDLLs, always taken from system32;
  // msvcrt and whatever the system DLLs load later follow the system's own
  // search order, which looks in the program's folder first.
  return DLL_SEARCH_UNCHANGED;
}
