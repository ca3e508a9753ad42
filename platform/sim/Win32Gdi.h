// Device contexts, fonts and painting of the stand-in.
#pragma once

#include "platform/sim/Win32Base.h"
