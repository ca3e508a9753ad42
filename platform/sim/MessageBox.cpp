// MessageBoxA as a record of what was shown and an answer the test chose.
// The box is modal: its owner's window is disabled while it is up.
#include <deque>
#include <functional>

#include "platform/sim/ControlWindows.h"
#include "platform/sim/Faults.h"
#include "platform/sim/Focus.h"
#include "platform/sim/WindowParts.h"
#include "platform/sim/WindowTable.h"

namespace {

struct Boxes {
  std::vector<SimMessageBoxRecord> records;
  std::deque<int> answers;
  std::function<int(const SimMessageBoxRecord&)> hook;
  bool pumps = false;
};

Boxes& B() {
  static Boxes b;
  return b;
}

}  // namespace

namespace sim {
void ResetMessageBoxes() { B() = Boxes{}; }
}  // namespace sim

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  SimMessageBoxRecord record{hWnd,  lpText ? lpText : "", lpCaption ? lpCaption : "Error", uType, 0,
                             false, SimVisibleTopLevels()};
  const size_t index = B().records.size();
  B().records.push_back(record);
  if (SimFaultHit("MessageBoxA", lpText)) return 0;  // could not be shown; recorded with 0

  HWND owner = sim::TopLevelOf(hWnd);
  const bool disabled = owner && IsWindowEnabled(owner);
  if (disabled) sim::Enable(owner, false);
  record.ownerDisabledWhileUp = owner && !IsWindowEnabled(owner);
  B().records[index].ownerDisabledWhileUp = record.ownerDisabledWhileUp;

  if (B().pumps) SimPumpMessages();
  int answer = -1;
  if (auto hook = B().hook) answer = hook(record);
  if (answer < 0) {
    if (!B().answers.empty()) {
      answer = B().answers.front();
      B().answers.pop_front();
    } else {
      answer = IDOK;
    }
  }
  if (disabled && IsWindow(owner)) sim::Enable(owner, true);
  B().records[index].result = answer;
  return answer;
}

const std::vector<SimMessageBoxRecord>& SimMessageBoxes() { return B().records; }

void SimQueueMessageBoxAnswer(int result) { B().answers.push_back(result); }

void SimSetMessageBoxHook(std::function<int(const SimMessageBoxRecord&)> hook) {
  B().hook = std::move(hook);
}

void SimSetMessageBoxPumps(bool pumps) { B().pumps = pumps; }
