// Where the add-in goes: AutoCAD 2004's support folder, taken from the
// folder the search found or else from AutoCAD's own registry entries.
#pragma once

#include "platform/framework/String.h"

// Fills supportFolder (ending in "\support\") and returns TRUE, or returns
// FALSE when AutoCAD cannot be located. A found folder longer than a drive's
// root is used without reading the registry.
BOOL DecideSupportFolder(const CString& acadFolder, CString& supportFolder);

// The folder AutoCAD 2004's product key names ("AcadLocation"), a full
// path as written there. FALSE when the entries are missing or unusable.
BOOL RegisteredAcadFolder(CString& acadLocation);

// The rule for what the search found: a text of more than three characters,
// longer than a drive's root ("c:\"), names an AutoCAD folder; anything
// shorter leaves the registry to decide.
bool LongerThanDriveRoot(const CString& text);
