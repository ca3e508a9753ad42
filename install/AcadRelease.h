// AutoCAD 2004's own registry key (release R16.0) under HKEY_LOCAL_MACHINE:
// its entries name the program folder, and the marker is written there.
#pragma once

constexpr char kReleaseKey[] = "Software\\Autodesk\\AutoCAD\\R16.0";
