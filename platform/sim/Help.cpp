// WinHelpA: no help viewer here; the calls are recorded for the tests.
#include "platform/sim/ControlWindows.h"
#include "platform/sim/Faults.h"
#include "platform/sim/WindowParts.h"

namespace {
std::vector<SimWinHelpRecord>& Calls() {
  static std::vector<SimWinHelpRecord> calls;
  return calls;
}
}  // namespace

namespace sim {
void ResetHelp() { Calls().clear(); }
}  // namespace sim

BOOL WinHelpA(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData) {
  if (SimFaultHit("WinHelpA", lpszHelp)) return FALSE;
  Calls().push_back(SimWinHelpRecord{hWndMain, lpszHelp ? lpszHelp : "", uCommand, dwData});
  return TRUE;
}

const std::vector<SimWinHelpRecord>& SimWinHelpCalls() { return Calls(); }
