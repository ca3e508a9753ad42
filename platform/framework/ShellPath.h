// Portable stand-ins for the shell and runtime path helpers PathGetArgsA,
// PathRemoveArgsA, PathUnquoteSpacesA (shlwapi) and _splitpath (the C
// runtime). Both builds use these, never the system's, so a path splits the
// same on Windows and in the native tests. They live in namespace qm so that
// they cannot clash with the real declarations that <windows.h> and
// <stdlib.h> bring in under MinGW. Byte strings in the ANSI code page: in a
// double-byte one (932, 936) the second byte of a character may be 0x5C, so
// _splitpath looks for "\" only where a character starts; the other bytes
// these helpers look for (blank, quote, "/", ":", ".") are never a second
// byte.
#pragma once

#include "platform/win32.h"

namespace qm {

// Buffer sizes for _splitpath, terminator included.
constexpr int kMaxDrive = 3;
constexpr int kMaxDir = 256;
constexpr int kMaxFname = 256;
constexpr int kMaxExt = 256;

// The text after the first blank that lies outside double quotes (each quote
// toggles quoting); the terminator of pszPath when there is no such blank.
LPCTSTR PathGetArgsA(LPCTSTR pszPath);
LPTSTR PathGetArgsA(LPTSTR pszPath);

// Cuts pszPath at the blank PathGetArgsA finds; when there are no arguments,
// a trailing blank is cut instead.
void PathRemoveArgsA(LPTSTR pszPath);

// Removes a leading and a trailing double quote when the text has both (and
// at least two characters); TRUE when it did.
BOOL PathUnquoteSpacesA(LPTSTR pszPath);

// Splits pszPath into drive ("x:" or empty), directory (up to and including
// the last "\" or "/"), file name (the rest up to its last ".") and
// extension (from that "." on). Any output may be null; the others must hold
// kMaxDrive, kMaxDir, kMaxFname and kMaxExt bytes. A longer file name or
// extension is cut at the buffer's size. A longer directory is cut back to
// the last separator that fits, so it still names a folder and still ends in
// a separator.
void _splitpath(LPCTSTR pszPath, LPTSTR pszDrive, LPTSTR pszDir, LPTSTR pszFname,
                LPTSTR pszExt);

}  // namespace qm
