// CHandle: owns one file handle and closes it when it goes.
#pragma once

#include "platform/framework/OwnedHandle.h"

struct CloseFileHandle {
  BOOL operator()(HANDLE h) const { return ::CloseHandle(h); }
};

typedef COwnedHandle<CloseFileHandle> CHandle;
