// Windows paths of the stand-in: drive C: is a POSIX folder, the current
// directory is kept as a Windows path, and ".." never climbs above C:\.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/Win32Base.h"

namespace sim {

// An absolute Windows path split into its names below C:\ ("." and ".."
// resolved), and whether it was written with a trailing separator.
struct WinPath {
  std::vector<std::string> names;
  bool trailingSeparator = false;
  std::string Text() const;  // "C:\a\b", "C:\" for the root
};

// Makes a path absolute against the current directory. False, with
// *error set, for other drives, UNC paths and names longer than MAX_PATH.
bool ParseWinPath(const char* path, WinPath* out, DWORD* error);

// Maps the names to POSIX, each matched exactly or else without regard to
// case. Every folder on the way must exist; the last name may be missing
// (then it is kept as written and *exists is false).
bool MapToPosix(const WinPath& path, std::string* posix, bool* exists, DWORD* error);

// Both steps; the usual entry of the file calls.
bool ResolvePath(const char* path, std::string* posix, bool* exists, DWORD* error);

const std::string& DriveRoot();  // empty when unmapped
const std::string& CurrentDirectory();
void SetCurrentDirectoryText(const std::string& winPath);

bool EqualNoCase(const std::string& a, const std::string& b);

void ResetPaths();

}  // namespace sim
