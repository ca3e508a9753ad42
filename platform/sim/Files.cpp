#include "platform/sim/SimParts.h"

void SimResetFiles() {}
