// CFindHandle: owns one FindFirstFileA handle and ends the listing with
// FindClose when it goes (CloseHandle would refuse it). Not copyable.
#pragma once

#include "platform/win32.h"

class CFindHandle {
 public:
  CFindHandle() = default;
  ~CFindHandle() { Close(); }
  CFindHandle(const CFindHandle&) = delete;
  CFindHandle& operator=(const CFindHandle&) = delete;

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
  // The result of FindClose, TRUE when nothing was open.
  BOOL Close() {
    if (!IsValid()) return TRUE;
    return ::FindClose(Detach());
  }

 private:
  HANDLE m_handle = INVALID_HANDLE_VALUE;
};
