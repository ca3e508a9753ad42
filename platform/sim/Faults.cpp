/*
 * Keeps a list of planned failures and a tally of calls by name, both held in function-local
 * statics. SimFailCall adds a plan, and SimFaultHit counts each call it is asked about, then walks
 * the plans in the order added until one fires. Clearing the faults leaves the tallies standing; a
 * full reset drops both.
 */
#include "platform/sim/Faults.h"

#include <map>
#include <string>
#include <vector>

#include "platform/sim/ControlFaults.h"

namespace {

struct Fault {
  std::string call;
  std::string subject;  // lower case; empty matches every call
  int skip;             // matching calls to let through first
  int remaining;        // -1: without end
  DWORD error;
};

std::vector<Fault>& Faults() {
  static std::vector<Fault> faults;
  return faults;
}

std::map<std::string, int>& Counts() {
  static std::map<std::string, int> counts;
  return counts;
}

int& Injected() {
  static int injected = 0;
  return injected;
}

std::string Lower(const char* s) {
  std::string r(s ? s : "");
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

}  // namespace

void SimFailCall(const char* call, const char* subject, int nth, int count, DWORD error) {
  // With nth 3, skip is 2: two matching calls pass and the third fails; nth of 1 or less fails the
  // first.
  Faults().push_back(Fault{call ? call : "", Lower(subject), nth > 1 ? nth - 1 : 0, count, error});
}

void SimClearFaults() { Faults().clear(); }

int SimCallCount(const char* call) {
  auto it = Counts().find(call ? call : "");
  return it == Counts().end() ? 0 : it->second;
}

std::map<std::string, int> SimCallCounts() { return Counts(); }

int SimInjectedFailures() { return Injected(); }

bool SimFaultHit(const char* call, const char* subject) {
  ++Counts()[call];
  const std::string lowered = Lower(subject);
  for (Fault& f : Faults()) {
    if (f.call != call || f.remaining == 0) continue;
    if (!f.subject.empty() && lowered.find(f.subject) == std::string::npos) continue;
    if (f.skip > 0) {
      // A plan still skipping uses up this call, yet later plans may fail it.
      --f.skip;
      continue;
    }
    // A negative count is never lowered, so it never reaches the spent state of 0.
    if (f.remaining > 0) --f.remaining;
    ++Injected();
    SetLastError(f.error);
    return true;
  }
  return false;
}

void SimResetFaults() {
  Faults().clear();
  Counts().clear();
  Injected() = 0;
}
