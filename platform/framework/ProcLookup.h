// A function of a DLL looked up at run time, as the pointer type it is
// called through; null when the module or the name is missing.
#pragma once

#include "platform/win32.h"

template <class Fn>
Fn LookupProc(HMODULE module, LPCSTR name) {
  FARPROC proc = module ? ::GetProcAddress(module, name) : nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
}
