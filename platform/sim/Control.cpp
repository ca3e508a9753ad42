/*
 * Resets the parts one after another, then clears the last error.
 */
#include "platform/sim/Control.h"

#include "platform/sim/Faults.h"
#include "platform/sim/SimParts.h"

void SimReset() {
  SimResetWindows();
  SimResetRegistry();
  SimResetFiles();
  SimResetModules();
  SimResetFaults();
  SimSetAnsiCodePage(1252);
  SetLastError(0);
}
