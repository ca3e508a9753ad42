// CHandle: owns one kernel HANDLE (a file) and closes it when it goes.
// Not copyable; Attach and Detach move ownership explicitly.
#pragma once

#include "platform/win32.h"

class CHandle {
 public:
  CHandle() = default;
  explicit CHandle(HANDLE h) : m_handle(h) {}
  ~CHandle() { Close(); }
  CHandle(const CHandle&) = delete;
  CHandle& operator=(const CHandle&) = delete;

  HANDLE Get() const { return m_handle; }
  bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
  void Attach(HANDLE h) {
    Close();
    m_handle = h;
  }
  HANDLE Detach() {
    HANDLE h = m_handle;
    m_handle = INVALID_HANDLE_VALUE;
    return h;
  }
  // Returns the result of CloseHandle, TRUE when nothing was open.
  BOOL Close() {
    if (!IsValid()) return TRUE;
    return ::CloseHandle(Detach());
  }

 private:
  HANDLE m_handle = INVALID_HANDLE_VALUE;
};
