#include "platform/sim/SimParts.h"

void SimResetWindows() {}
