// Which fault table tries each Win32 call the wizard can be made to fail
// in, so that a call no table knows of turns one of them red. Names only:
// a table tries every call site of its calls, however many there are.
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
