// The stand-in's side of fault injection: every faultable call asks here.
#pragma once

#include "platform/sim/Win32Base.h"

// Counts the call and tells whether it must fail now; when it must, sets the
// last error to the injected code. subject may be null.
bool SimFaultHit(const char* call, const char* subject);

void SimResetFaults();
