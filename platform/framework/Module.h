// CModule: owns one loaded DLL and frees it when it goes.
#pragma once

#include "platform/win32.h"

class CModule {
 public:
  CModule() = default;
  ~CModule() { Free(); }
  CModule(const CModule&) = delete;
  CModule& operator=(const CModule&) = delete;

  // LoadLibraryExA; frees what is held first. Nonzero when loaded.
  BOOL Load(LPCSTR path, DWORD flags) {
    Free();
    m_module = ::LoadLibraryExA(path, nullptr, flags);
    return m_module != nullptr;
  }
  HMODULE Get() const { return m_module; }
  void Free() {
    if (m_module) ::FreeLibrary(m_module);
    m_module = nullptr;
  }

 private:
  HMODULE m_module = nullptr;
};
