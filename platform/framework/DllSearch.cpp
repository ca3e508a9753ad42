#include "platform/framework/DllSearch.h"

#include <cstring>

#include "platform/framework/ProcLookup.h"

namespace {

// Windows 8 (and 7 or Vista with KB2533623) and XP SP1 respectively: not in
// the Windows 2000 headers, so named here beside their lookup.
typedef BOOL(WINAPI* SetDefaultDllDirectoriesFn)(DWORD DirectoryFlags);
typedef BOOL(WINAPI* SetDllDirectoryAFn)(LPCSTR lpPathName);
const DWORD kLoadLibrarySearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

// The test build of the canary scenario looks the strongest call up under
// a name kernel32 does not export, as on a system that lacks it.
#ifdef QM_TEST_WITHOUT_SET_DEFAULT_DLL_DIRECTORIES
const char kSetDefaultDllDirectories[] = "SetDefaultDllDirectories (hidden by the test build)";
#else
const char kSetDefaultDllDirectories[] = "SetDefaultDllDirectories";
#endif

// DLLs that the system's own DLLs load by bare name once the program runs
// (themes, user profiles, device setup, application compatibility,
// property system, desktop composition, crypto, accessibility, the COM+
// catalogue, version information), so a file of that name beside the exe
// would be taken first. Missing ones (propsys before Vista, say) just fail.
const char* const kLoadedLaterByName[] = {"uxtheme", "userenv",   "setupapi", "apphelp", "propsys",
                                          "dwmapi",  "cryptbase", "oleacc",   "clbcatq", "version"};

// Each from the system folder by its full path, its own imports searched
// there too (the altered search path). A later load by bare name then finds
// the module already in the process and searches nowhere. The modules stay
// loaded for the life of the process: that is the point.
void LoadFromSystemFolder() {
  char path[MAX_PATH];
  const UINT folder = ::GetSystemDirectoryA(path, MAX_PATH);
  if (folder == 0 || folder >= MAX_PATH) return;
  for (const char* name : kLoadedLaterByName) {
    const size_t length = folder + 1 + std::strlen(name) + 4;
    if (length >= MAX_PATH) continue;  // never a cut path
    path[folder] = '\\';
    std::strcpy(path + folder + 1, name);
    std::strcat(path, ".dll");
    ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
}

}  // namespace

DllSearchLimit LimitDllSearch() {
  HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
  if (auto setDefault = LookupProc<SetDefaultDllDirectoriesFn>(kernel, kSetDefaultDllDirectories))
    if (setDefault(kLoadLibrarySearchSystem32)) return DLL_SEARCH_SYSTEM32_ONLY;
  DllSearchLimit limit = DLL_SEARCH_UNCHANGED;
  if (auto setDirectory = LookupProc<SetDllDirectoryAFn>(kernel, "SetDllDirectoryA"))
    if (setDirectory("")) limit = DLL_SEARCH_NO_CURRENT_FOLDER;
  LoadFromSystemFolder();
  return limit;
}
