/*
 * Prints what the system says about itself from inside this process, with the kernel's version
 * beside the one GetVersionExA gives, so that the two can be compared. Both looked-up functions
 * are found by name at run time; a missing one gives "unknown" or "no" instead of keeping the
 * program from loading.
 */
#include "Platform.h"

#include <cstdio>

namespace {

typedef BOOL(WINAPI* IsWow64ProcessCall)(HANDLE, PBOOL);
typedef LONG(WINAPI* RtlGetVersionCall)(OSVERSIONINFOW*);

// The version Windows really is: unlike GetVersionEx, RtlGetVersion does not
// depend on what the program's manifest declares, so it tells Windows 10
// from 8 even for this unmanifested driver.
bool KernelVersion(OSVERSIONINFOW& info) {
  auto call = reinterpret_cast<RtlGetVersionCall>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetVersion")));
  info = OSVERSIONINFOW{};
  // The size must be filled in before the call, since the system tells the structure's layout by
  // it.
  info.dwOSVersionInfoSize = sizeof info;
  // RtlGetVersion returns a status, where zero means success.
  return call && call(&info) == 0;
}

}  // namespace

bool RunsUnderWow64(HANDLE process) {
  auto call = reinterpret_cast<IsWow64ProcessCall>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "IsWow64Process")));
  BOOL wow64 = FALSE;
  // False stands for three cases: the function is absent, the call failed, or the process is not
  // under WoW64.
  return call && call(process, &wow64) && wow64;
}

int ReportPlatform() {
  OSVERSIONINFOW kernel;
  if (KernelVersion(kernel))
    std::printf("version %lu.%lu.%lu\n", kernel.dwMajorVersion, kernel.dwMinorVersion,
                kernel.dwBuildNumber);
  else
    std::printf("version unknown\n");
  OSVERSIONINFOA reported{};
  reported.dwOSVersionInfoSize = sizeof reported;
  if (GetVersionExA(&reported))
    std::printf("reported %lu.%lu.%lu %s\n", reported.dwMajorVersion, reported.dwMinorVersion,
                reported.dwBuildNumber, reported.szCSDVersion);
  else
    std::printf("reported unknown\n");
  std::printf("wow64 %s\n", RunsUnderWow64(GetCurrentProcess()) ? "yes" : "no");
  std::printf("acp %u\n", GetACP());
  return 0;
}
