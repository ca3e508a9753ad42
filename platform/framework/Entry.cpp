// The process entry point. Linked into the program only, never into tests.
#include "platform/framework/App.h"

namespace {

// An installer is usually started from a downloads folder: keep DLLs
// planted beside it from being loaded in place of the system's. Windows
// older than 8 without KB2533623 lack SetDefaultDllDirectories; there
// SetDllDirectory("") at least takes the current folder out of the search.
void LimitDllSearch() {
  typedef BOOL(WINAPI * SetDefaultDllDirectoriesFn)(DWORD);
  HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
  FARPROC proc = kernel ? ::GetProcAddress(kernel, "SetDefaultDllDirectories") : nullptr;
  if (proc) {
    auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void*>(proc));
    if (setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
  }
  ::SetDllDirectoryA("");
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  LimitDllSearch();
  return AfxWinMain(hInstance);
}
