// Portable stand-ins for the shell and runtime path helpers PathGetArgsA,
// PathRemoveArgsA, PathUnquoteSpacesA (shlwapi) and _splitpath (the C
// runtime). Both builds use these, never the system's, so a path splits the
// same on Windows and in the native tests. They live in namespace qm so that
// they cannot clash with the real declarations that <windows.h> and
// <stdlib.h> bring in under MinGW.
//
// Texts are in the ANSI code page and stepped as the system's own helpers
// step them (MultiByte.h): where those go by character, so do these, and
// where they look at bare bytes, so do these. A test program of the Windows
// build holds them against the system's in code pages 1252, 932, 936, 949
// and 950 (tests/unit/fileutil/win32).
#pragma once

#include "platform/win32.h"

namespace qm {

// Either separator Windows takes between the names of a path.
inline bool IsPathSeparator(TCHAR ch) { return ch == '\\' || ch == '/'; }

// Buffer sizes for _splitpath, terminator included.
constexpr int kMaxDrive = 3;
constexpr int kMaxDir = 256;
constexpr int kMaxFname = 256;
constexpr int kMaxExt = 256;

// The text after the first blank that lies outside double quotes (each quote
// toggles quoting), stepping by character: a blank or quote that is the
// second byte of a character counts for neither. The terminator of pszPath
// when there is no such blank.
LPCTSTR PathGetArgsA(LPCTSTR pszPath);
LPTSTR PathGetArgsA(LPTSTR pszPath);

// Cuts pszPath at the blank PathGetArgsA finds; when there are no arguments,
// a last character that is a blank is cut instead (not a blank that is the
// second byte of a character).
void PathRemoveArgsA(LPTSTR pszPath);

// Removes a leading and a trailing double quote when the text begins and
// ends with one; TRUE when it did. A text of one double quote does both and
// comes back empty. As the system's, it looks at the first and the last
// byte alone, so a quote that is the second byte of a character counts as
// the closing one.
BOOL PathUnquoteSpacesA(LPTSTR pszPath);

// Splits pszPath into drive (the first two bytes when the second is ":",
// else empty), directory (up to and including the last "\" or "/" that is
// a character of its own), file name (the rest up to its last "." byte,
// even one that is the second byte of a character) and extension (from that
// "." on). Any output may be null; the others must hold kMaxDrive, kMaxDir,
// kMaxFname and kMaxExt bytes.
//
// Unlike the system's, which fails and empties every output when a part does
// not fit, a longer file name or extension is cut to the whole characters
// that fit, and a longer directory is cut back to its last separator that
// fits, so it still names a folder and still ends in a separator. And the
// system's steps over the terminator after a lead byte and reads on to the
// next NUL; this one ends at the terminator.
void _splitpath(LPCTSTR pszPath, LPTSTR pszDrive, LPTSTR pszDir, LPTSTR pszFname, LPTSTR pszExt);

}  // namespace qm
