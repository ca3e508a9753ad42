// The longest path the program hands to a file call.
#pragma once

#include "platform/framework/String.h"

// Characters, without the NUL: what Windows' ANSI file calls take. Wine
// takes longer ones; keeping to this limit in the program makes it behave
// the same on every system.
const int kMaxPathLength = MAX_PATH - 1;

inline bool FitsPathLength(const CString& path) { return path.GetLength() <= kMaxPathLength; }
