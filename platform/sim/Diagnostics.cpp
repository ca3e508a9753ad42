// Reports of behaviour that would hang or spin on Windows. Natively nothing
// hangs, so without a report a test could stay green on a program that
// would never end there.
#include <cstdio>

#include "platform/sim/ControlWindows.h"
#include "platform/sim/Diagnostics.h"

namespace {

void PrintToStderr(const char* message) { std::fprintf(stderr, "stand-in: %s\n", message); }

void (*g_handler)(const char*) = PrintToStderr;

}  // namespace

namespace sim {

void Diagnose(const char* message) { g_handler(message); }

}  // namespace sim

void SimSetDiagnosticHandler(void (*handler)(const char* message)) {
  g_handler = handler ? handler : PrintToStderr;
}
