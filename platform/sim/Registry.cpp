#include "platform/sim/SimParts.h"

void SimResetRegistry() {}
