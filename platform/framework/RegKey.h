// CRegKey: owns one open registry key and closes it when it goes.
#pragma once

#include "platform/win32.h"

class CRegKey {
 public:
  CRegKey() = default;
  ~CRegKey() { Close(); }
  CRegKey(const CRegKey&) = delete;
  CRegKey& operator=(const CRegKey&) = delete;

  HKEY Get() const { return m_key; }
  // For the out-argument of RegOpenKey*: closes what is held first.
  PHKEY Receive() {
    Close();
    return &m_key;
  }
  HKEY Detach() {
    HKEY k = m_key;
    m_key = nullptr;
    return k;
  }
  LONG Close() {
    if (!m_key) return ERROR_SUCCESS;
    return ::RegCloseKey(Detach());
  }

 private:
  HKEY m_key = nullptr;
};
