// The installation of the add-in, step by step: support folder, the add-in's
// files checked, marker, load list, file copy. It shows nothing itself;
// warnings go to the caller's InstallWarn, which answers as a warning box
// does (0 when none was shown).
#pragma once

#include "install/FolderCopy.h"
#include "platform/framework/String.h"

typedef int (*InstallWarn)(LPCTSTR text, void* user);

extern const char kWarnNoAcad[];      // "Not find AutoCAD2004!"
extern const char kWarnNoLoadList[];  // "Not find ACAD.RX!"
extern const char kWarnNoAddin[];     // quillmark.arx is not beside the setup

// The warning when the check before anything is written fails: a file in
// use, a file that cannot be replaced, a folder that cannot be listed.
CString CheckFaultText(const CopyFault& fault);
// The warning when a copy fails once the installation has begun.
CString CopyFaultText(const CopyFault& fault);

// TRUE when the installation went through and the done page is due; FALSE
// when it was abandoned after a warning, shown or not.
BOOL RunInstallation(const CString& acadFolder, InstallWarn warn, void* user);
