// What a test needs to know of the platform it runs on. Natively that is the
// stand-in; in the Windows test build it is Windows, or Wine, which differs
// from Windows in a few documented places (docs/platform-differences.md).
// A test asserts such a place for what each platform does.
#pragma once

#ifdef _WIN32
#include <windows.h>

// Between two tests: the system is the system; tests that change a setting
// put it back themselves.
inline void ResetPlatform() {}

// Wine's ntdll has an export Windows' lacks.
inline bool OnWine() {
  HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
  return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

#else
#include "platform/sim/Control.h"

// Between two tests: a fresh stand-in, with no windows, registry, drive or
// faults left by the last test.
inline void ResetPlatform() { SimReset(); }

inline bool OnWine() { return false; }
#endif
