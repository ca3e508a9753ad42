// COwnedHandle: owns one kernel handle and releases it when it goes, with
// the release call its kind needs (a listing ends with FindClose; CloseHandle
// would refuse it). Not copyable; Attach and Detach move ownership.
#pragma once

#include "platform/win32.h"

template <class Release>
class COwnedHandle {
 public:
  COwnedHandle() = default;
  explicit COwnedHandle(HANDLE h) : m_handle(h) {}
  ~COwnedHandle() { Close(); }
  COwnedHandle(const COwnedHandle&) = delete;
  COwnedHandle& operator=(const COwnedHandle&) = delete;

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
  // The result of the release call, TRUE when nothing was open.
  BOOL Close() {
    if (!IsValid()) return TRUE;
    return Release()(Detach());
  }

 private:
  HANDLE m_handle = INVALID_HANDLE_VALUE;
};
