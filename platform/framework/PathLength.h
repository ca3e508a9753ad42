// The longest path the program hands to a file call.
#pragma once

#include "platform/framework/String.h"

// Characters, without the NUL: the longest name Windows documents for its
// ANSI file calls (MAX_PATH with the NUL). Wine and the stand-in take one
// of MAX_PATH characters as well, and Wine copies to a longer CopyFileA
// target; keeping to this limit in the program makes it behave the same on
// every system (docs/platform-differences.md).
const int kMaxPathLength = MAX_PATH - 1;

inline bool FitsPathLength(const CString& path) { return path.GetLength() <= kMaxPathLength; }
