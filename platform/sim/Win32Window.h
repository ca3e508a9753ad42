// Windows, dialogs, messages and resources of the stand-in.
#pragma once

#include "platform/sim/Win32Base.h"
