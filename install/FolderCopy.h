// Copying the add-in's files, the files of the current folder, into the
// support folder: listed and checked before anything is written, then copied.
#pragma once

#include "platform/framework/String.h"

constexpr char kAddinFile[] = "quillmark.arx";

// What stopped a step: the file and the system's error code. No name when
// the current folder itself could not be listed.
struct CopyFault {
  CString name;
  DWORD error = ERROR_SUCCESS;
};

// The files of the current folder in listing order: no folder, and never a
// file named ACAD.RX, which would replace AutoCAD's own load list. FALSE when
// the listing broke off, or a file's path there is longer than
// kMaxPathLength (ERROR_FILENAME_EXCED_RANGE).
BOOL ListAddinFiles(CStringArray& names, CopyFault& fault);

// A file named kAddinFile, letter case ignored, is among the names.
bool HoldsAddin(const CStringArray& names);

// Each of `names` can be copied now: found by its name in the current
// folder, and the file it would replace in supportFolder, if any, not held
// open by another program nor refused for another reason, its path not
// longer than kMaxPathLength. A read-only target counts as replaceable.
// Nothing is created or changed. FALSE with the first that cannot, in list
// order.
BOOL CheckCopies(const CStringArray& names, const CString& supportFolder, CopyFault& fault);

// Copies each of `names` to supportFolder + its name, replacing what is
// there (read-only or not) and leaving each copy writable. Stops at the
// first that fails.
BOOL CopyFiles(const CStringArray& names, const CString& supportFolder, CopyFault& fault);

// A sharing or lock violation: another program has the file open.
bool InUse(DWORD error);
