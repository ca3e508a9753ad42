// Linked into every native test program: whatever the stand-in reports as
// behaviour that would hang or spin on Windows fails the test that caused
// it, naming the report.
#include <gtest/gtest.h>

#include "platform/sim/Control.h"

namespace {

void FailTheRunningTest(const char* message) { ADD_FAILURE() << "stand-in: " << message; }

const bool g_installed = [] {
  SimSetDiagnosticHandler(&FailTheRunningTest);
  return true;
}();

}  // namespace
