// CFindHandle: owns one FindFirstFileA listing and ends it with FindClose.
#pragma once

#include "platform/framework/OwnedHandle.h"

struct CloseFindHandle {
  BOOL operator()(HANDLE h) const { return ::FindClose(h); }
};

typedef COwnedHandle<CloseFindHandle> CFindHandle;
