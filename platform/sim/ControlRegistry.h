// Registry part of the stand-in's control API.
#pragma once

#include "platform/sim/Win32Base.h"
