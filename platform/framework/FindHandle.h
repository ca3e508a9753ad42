// CFindHandle: owns one listing (FindFirstFileExA, or FindFirstFileA where
// that is refused) and ends it with FindClose.
#pragma once

#include "platform/framework/OwnedHandle.h"

struct CloseFindHandle {
  BOOL operator()(HANDLE h) const { return ::FindClose(h); }
};

typedef COwnedHandle<CloseFindHandle> CFindHandle;
