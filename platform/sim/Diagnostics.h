// The stand-in's side of its diagnostics (ControlWindows.h).
#pragma once

namespace sim {

// Reports behaviour that would hang or spin on Windows.
void Diagnose(const char* message);

}  // namespace sim
