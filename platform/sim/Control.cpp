#include "platform/sim/Control.h"

#include "platform/sim/Faults.h"
#include "platform/sim/SimParts.h"

void SimReset() {
  SimResetWindows();
  SimResetRegistry();
  SimResetFiles();
  SimResetModules();
  SimResetFaults();
  SimResetCodePage();
  SetLastError(0);
}
