// Runs a test's steps from inside a message loop the test does not own (a
// modal loop, a message box's): a thread timer, which ticks only once the
// loop has nothing else to do. The same in both builds: on the stand-in time
// passes only while GetMessage waits, on Windows every 10 ms.
//
//   CIdleTicks ticks([&] { return desktop::Click(page, IDOK); });
//   dialog.DoModal();  // the step runs at the loop's first idle moment
//
// The step returns whether to keep ticking; a ticker that stops ticking
// leaves the loop waiting, so a step that ends nothing must keep ticking.
#pragma once

#include <functional>

#include "platform/win32.h"

class CIdleTicks {
 public:
  explicit CIdleTicks(std::function<bool()> step) : m_step(std::move(step)) {
    Current() = this;
    m_timer = ::SetTimer(nullptr, 0, 10, &Tick);
  }
  ~CIdleTicks() {
    Stop();
    Current() = nullptr;
  }
  CIdleTicks(const CIdleTicks&) = delete;
  CIdleTicks& operator=(const CIdleTicks&) = delete;

  void Stop() {
    if (m_timer) ::KillTimer(nullptr, m_timer);
    m_timer = 0;
  }
  int Ticks() const { return m_ticks; }

 private:
  static CIdleTicks*& Current() {
    static CIdleTicks* current = nullptr;
    return current;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    CIdleTicks* self = Current();
    if (!self || self->m_busy) return;  // a step's own loop ticks too
    self->m_busy = true;
    ++self->m_ticks;
    if (!self->m_step()) self->Stop();
    self->m_busy = false;
  }

  std::function<bool()> m_step;
  UINT_PTR m_timer = 0;
  int m_ticks = 0;
  bool m_busy = false;
};
