// Which of the walk's matches are AutoCAD 2004's own. An office often has
// another AutoCAD beside it (2005 to 2008 keep the same program name), or a
// copy of its folder; the add-in for 2004 must go to 2004 itself.
#pragma once

#include "platform/framework/String.h"

// Whether the walk's match, the program file at exePath in matchFolder,
// replaces currentFolder as the folder found. A match in the folder
// AutoCAD 2004's registry entry names always does, and once that folder is
// held no other match replaces it. Any other match does only when its
// version resource gives release 16.0; one without a readable version
// resource, or of another release, is passed over.
bool TakesAcadMatch(const CString& currentFolder, const CString& matchFolder,
                    const CString& exePath);

// Whether the program file's fixed file version is release 16.0.
bool IsAcad2004Program(const CString& exePath);

// Whether two full folder paths name the same folder as written: letters
// of the ASCII range without regard to case, "/" as "\", a run of
// separators as one, trailing separators ignored. The second byte of a
// double-byte character is never folded nor taken for a separator.
bool SameFolder(const CString& a, const CString& b);
