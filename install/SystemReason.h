// The system's own words for an error code, for the warnings that name a
// file the installation could not write.
#pragma once

#include "platform/framework/String.h"

// The message the system keeps for `error` in the user's language, without
// its line end; "Error N." when it has none.
CString SystemReason(DWORD error);
