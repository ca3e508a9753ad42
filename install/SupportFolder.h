// Where the add-in goes: AutoCAD 2004's support folder, taken from the
// folder the search found or else from AutoCAD's own registry entries.
#pragma once

#include "platform/framework/String.h"

// Fills supportFolder (ending in "\support\") and returns TRUE, or returns
// FALSE when AutoCAD cannot be located. A found folder of 4 characters or
// more is used without reading the registry.
BOOL DecideSupportFolder(const CString& acadFolder, CString& supportFolder);
