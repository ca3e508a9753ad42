// Which fault table tries each Win32 call the wizard can be made to fail
// in, so that a call no table knows of turns one of them red. Names only:
// a table tries every call site of its calls, however many there are.
//
// The tables see only calls that pass the stand-in's fault hook. Every
// Win32 name the program's own objects call is either one a table or a
// test below fails, or listed in kCannotFail with why failing it would
// model nothing Windows does: FaultSurfaceTest holds the lists against the
// names read from the build.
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
// The template's resource, and the centring in the work area.
inline const std::set<std::string> kWindows = {"CreateDialogIndirectParamA",
                                               "ShowWindow",
                                               "DestroyWindow",
                                               "CreateFontA",
                                               "GetDC",
                                               "LoadIconA",
                                               "FindResourceA",
                                               "LoadResource",
                                               "LockResource",
                                               "SetWindowPos",
                                               "SystemParametersInfoA"};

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

// Calls no whole run makes (or not with its own failures), and the tests
// that fail them.
inline const std::map<std::string, std::string> kElsewhere = {
    {"FindFirstFileA", "FileSimTest: the listing below the Windows 7 level"},
    {"ReadFile", "FileSimTest: a read that fails part way"},
    {"SetEndOfFile", "InstallFaultTest: the load list cut back after a short write"},
    {"GetModuleHandleA", "DllSearchSimTest: no kernel32 handle (the program's own cannot fail)"},
    {"GetProcAddress", "DllSearchSimTest"},
    {"GetSystemDirectoryA", "DllSearchSimTest"},
    {"LoadLibraryExA", "DllSearchSimTest"},
    {"SetDefaultDllDirectories", "DllSearchSimTest"},
    {"SetDllDirectoryA", "DllSearchSimTest"},
    {"GetModuleFileNameA", "HelpFileSimTest"},
    {"WinHelpA", "WizardWindowsSimTest: help with no viewer"},
};

// Names the program calls that the stand-in never fails, with why.
inline const std::map<std::string, std::string> kCannotFail = {
    // Answers, not actions: nothing to fail.
    {"GetLastError", "reads the thread's last error"},
    {"IsDBCSLeadByte", "a lookup in the code page's table"},
    {"IsIconic", "a window's state, FALSE for no window"},
    {"IsWindow", "a window's state, FALSE for no window"},
    {"IsWindowEnabled", "a window's state, FALSE for no window"},
    {"IsWindowVisible", "a window's state, FALSE for no window"},
    {"MulDiv", "arithmetic"},
    {"GetSystemMetrics",
     "answers 0 only for an index that is none; the program asks for icon sizes"},
    {"GetDeviceCaps",
     "answers 0 only for an index that is none or a DC that is none; the program "
     "asks LOGPIXELSY of the DC GetDC gave, whose failure is tried"},
    // Calls that fail only for a handle that is not a window; the program
    // passes windows it made and still holds.
    {"GetAncestor", "fails only for a handle that is not a window"},
    {"GetClientRect", "fails only for a handle that is not a window"},
    {"GetWindowRect", "fails only for a handle that is not a window"},
    {"GetDlgItem", "no control only for an identifier its own template does not hold"},
    {"SetWindowLongPtrA",
     "DWLP_MSGRESULT of its own dialog on its own thread: fails only for a "
     "handle that is not a window"},
    {"EndDialog",
     "fails only for a handle that is not a window; the framework's loop ends on its "
     "own request, not on this answer"},
    // The message loop's own calls.
    {"GetMessageA", "-1 only for a filter window that is not a window; the loop passes none"},
    {"IsDialogMessageA", "says whether the message was the dialog's: no failure"},
    {"TranslateMessage", "says whether a character message was made: no failure"},
    {"DispatchMessageA", "gives the window procedure's answer: no failure of its own"},
    {"SendMessageA", "to a window of its own thread: the procedure's answer, no failure"},
    {"PostQuitMessage", "returns nothing and cannot fail"},
    {"SetLastError", "returns nothing and cannot fail"},
    // Releasing what the program holds.
    {"DeleteObject",
     "fails only for a handle that is none or still selected into a DC; the "
     "fonts are never selected"},
    {"ReleaseDC", "a common DC that GetDC gave is always released"},
    {"FreeLibrary",
     "fails only for a handle that is no module; the program frees only what "
     "LoadLibraryExA gave it"},
    {"EndPaint", "documented always to succeed"},
    // Painting the minimized welcome window's icon.
    {"BeginPaint",
     "fails only when the system has no display context left; not modelled: "
     "what Windows does with the update region then is not documented"},
    {"DrawIcon",
     "the program ignores its answer: the minimized window shows no icon and "
     "nothing else changes"},
};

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
