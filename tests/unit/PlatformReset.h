// Between two tests: natively a fresh stand-in (no windows, registry, drive
// or faults left by the last test); on Windows nothing, the system is the
// system. Tests that change the system's settings put them back themselves.
#pragma once

#ifdef _WIN32
inline void ResetPlatform() {}
#else
#include "platform/sim/Control.h"
inline void ResetPlatform() { SimReset(); }
#endif
