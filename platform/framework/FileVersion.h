// The fixed file version of a program file's version resource, read with
// version.dll's calls. version.dll is no KnownDLL: imported, the loader
// would take a copy planted beside the setup before any of the program's
// DLL-search limits run. So it is loaded here by full path from the system
// folder, and its three calls looked up.
#pragma once

#include "platform/win32.h"

// The major and minor parts of the file's fixed file version (the high
// word of its dwFileVersionMS, then the low). FALSE when the file has no
// version resource, cannot be read, or version.dll or one of its calls
// cannot be had: the caller learns nothing of the file.
BOOL GetFileRelease(LPCSTR path, WORD& major, WORD& minor);
