// The installation of the add-in, step by step: support folder, marker,
// load list, file copy. It shows nothing itself; warnings go to the caller's
// InstallWarn, which answers as a warning box does (0 when none was shown).
#pragma once

#include "platform/framework/String.h"

typedef int (*InstallWarn)(LPCTSTR text, void* user);

extern const char kWarnNoAcad[];      // "Not find AutoCAD2004!"
extern const char kWarnNoLoadList[];  // "Not find ACAD.RX!"
extern const char kWarnCopyHeader[];  // "Could not copy:"

// The text of the copy warning: the header, then one name per line.
CString CopyFailureText(const CStringArray& names);

// TRUE when the installation went through and the done page is due; FALSE
// when it was abandoned after a warning.
BOOL RunInstallation(const CString& acadFolder, InstallWarn warn, void* user);
