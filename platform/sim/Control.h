// The one API through which tests and tools drive the stand-in: map drive
// C:, seed and read the registry, inject failures, drive windows, count what
// is still open. Each part has a header of its own.
#pragma once

#include "platform/sim/ControlCodePage.h"
#include "platform/sim/ControlFaults.h"
#include "platform/sim/ControlFiles.h"
#include "platform/sim/ControlModules.h"
#include "platform/sim/ControlRegistry.h"
#include "platform/sim/ControlWindows.h"

// Back to a fresh machine: no drive mapped, empty registry, no windows,
// no faults, handle counts at zero, ANSI code page 1252.
void SimReset();
