// A stand-in for a system DLL that a program might look for in its own
// folder. Loading it leaves NAME.loaded beside it, naming the process, and
// then refuses to load, so nothing goes on to call into it.
#include <windows.h>

#include <cstring>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  char path[MAX_PATH + 16];
  DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return FALSE;
  std::strcpy(path + length, ".loaded");
  HANDLE marker =
      CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker != INVALID_HANDLE_VALUE) {
    char process[MAX_PATH];
    DWORD size = GetModuleFileNameA(nullptr, process, MAX_PATH);
    DWORD written = 0;
    WriteFile(marker, process, size, &written, nullptr);
    CloseHandle(marker);
  }
  return FALSE;
}
