// Which fault table tries each Win32 call that passes the stand-in's fault
// hook, the only calls SimCallCounts sees: such a call that a clean run
// makes and no table knows of turns a test red. Calls without a hook
// (EndDialog, SetWindowPos, GetMessageA, ...) and calls made only on a
// failure's path (SetEndOfFile after a short write) are seen by no check.
// Names only: a table tries every call site of its calls, however many
// there are.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/sim/Control.h"

namespace faultcalls {

// InstallFaultTest: the installation's registry, file, listing and box calls.
inline const std::set<std::string> kInstallation = {
    "RegOpenKeyA",    "RegQueryValueExA", "RegCloseKey",        "RegOpenKeyExA",
    "RegSetValueExA", "CreateFileA",      "SetFilePointer",     "WriteFile",
    "CloseHandle",    "GetFullPathNameA", "FindFirstFileExA",   "FindNextFileA",
    "FindClose",      "CopyFileA",        "GetFileAttributesA", "SetFileAttributesA",
    "MessageBoxA",    "FormatMessageA"};

// WindowFaultTest: making, showing, hiding and destroying pages, the title
// fonts and the icon.
inline const std::set<std::string> kWindows = {"CreateDialogIndirectParamA",
                                               "ShowWindow",
                                               "DestroyWindow",
                                               "CreateFontA",
                                               "GetDC",
                                               "LoadIconA"};

// The walk of drive C: lists folders, tells folders apart by identity and
// looks at the message queue; its failures are the walk's own tests'.
inline const std::set<std::string> kWalk = {
    "FindFirstFileExA",           "FindNextFileA", "FindClose",   "CreateFileA",
    "GetFileInformationByHandle", "CloseHandle",   "PeekMessageA"};

// AcadChoiceFaultTest: telling AutoCAD 2004's own acad.exe from another's
// at each match of the walk: its registry entry, version.dll and the
// version resource it reads.
inline const std::set<std::string> kAcadChoice = {
    "RegOpenKeyA",         "RegQueryValueExA", "RegCloseKey", "GetSystemDirectoryA",
    "LoadLibraryExA",      "GetProcAddress",   "ReadFile",    "GetFileVersionInfoSizeA",
    "GetFileVersionInfoA", "VerQueryValueA"};

// The calls made between two snapshots of the stand-in's counts.
inline std::set<std::string> MadeSince(const std::map<std::string, int>& before) {
  std::set<std::string> made;
  for (const auto& [call, count] : SimCallCounts()) {
    auto it = before.find(call);
    if (count > (it == before.end() ? 0 : it->second)) made.insert(call);
  }
  return made;
}

}  // namespace faultcalls
