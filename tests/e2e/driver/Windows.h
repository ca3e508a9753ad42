// Looking at another process's windows without ever blocking on it: every
// message sent across is bounded by a timeout.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

extern const char* const kWizardCaption;
extern const char* const kWarningCaption;

// Text of a window, read with WM_GETTEXT; empty when it does not answer.
std::string WindowText(HWND window);
std::string ClassName(HWND window);

// Top-level dialog windows of the process, visible or not.
std::vector<HWND> DialogsOf(DWORD processId);
// Visible wizard pages (dialogs captioned kWizardCaption) of the process.
std::vector<HWND> VisiblePages(DWORD processId);
// Visible dialogs of the process that are not wizard pages: message boxes.
std::vector<HWND> VisibleBoxes(DWORD processId);
// Every top-level window of the process, of any class.
std::vector<HWND> TopWindowsOf(DWORD processId);

// Child controls in creation (template) order.
std::vector<HWND> Children(HWND dialog);

// Which page a window is, by the text of its title control 1001:
// "welcome", "ready", "done", or "" when it is none of them.
std::string PageName(HWND page);

// Posted, not sent: a click that opens a message box must not block us.
void PostClick(HWND button);
