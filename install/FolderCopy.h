// Copying the files of the current folder into the support folder.
#pragma once

#include "platform/framework/String.h"

// Copies every file of the process's current folder to supportFolder + its
// name, replacing what is there, and leaves each copy writable. Subfolders,
// "." and ".." are not copied. Returns the names of the files that could not
// be copied (a path longer than kMaxPathLength at either end included), in
// listing order, and "*.*" last when the listing broke off so that some were
// never reached.
CStringArray CopyCurrentFolder(const CString& supportFolder);
