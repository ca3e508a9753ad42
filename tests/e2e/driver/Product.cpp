/*
 * Holds one child process through the handles in info_, which start out null and are filled by
 * Start. Running and Terminate accept an object that was never started; WaitExit and CpuTime need
 * a started process.
 */
#include "Product.h"

#include <vector>

Product::~Product() {
  if (info_.hProcess) {
    // The process is ended first, because Terminate still needs the handle closed below.
    Terminate();
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
}

bool Product::Start(const std::string& exe, const std::string& currentFolder) {
  // CreateProcessA may write into the command line, so it gets its own copy.
  std::string line = "\"" + exe + "\"";
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  return CreateProcessA(exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        currentFolder.c_str(), &startup, &info_) != 0;
}

bool Product::Running() const {
  // A zero timeout only polls: a process handle is signalled once the process has ended.
  return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

bool Product::WaitExit(DWORD ms, DWORD* exitCode) {
  if (WaitForSingleObject(info_.hProcess, ms) != WAIT_OBJECT_0) return false;
  GetExitCodeProcess(info_.hProcess, exitCode);
  return true;
}

void Product::Terminate() {
  if (Running()) {
    TerminateProcess(info_.hProcess, 99);
    // TerminateProcess returns before the process is gone, so its end is awaited for up to five
    // seconds.
    WaitForSingleObject(info_.hProcess, 5000);
  }
}

ULONGLONG Product::CpuTime() const {
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(info_.hProcess, &created, &ended, &kernel, &user)) return 0;
  auto value = [](const FILETIME& t) {
    return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return value(kernel) + value(user);
}
