// Windows part of the stand-in's control API: what only the stand-in can
// tell or set. What a user sees and does goes through the Win32 calls
// themselves (tests/unit/Desktop.h), the same in both builds.
//
// The model in brief:
// - Windows are the dialogs made from compiled templates
//   (CreateDialogIndirectParamA), their controls of the built-in classes
//   Button and Static, and the message boxes; there are no window classes
//   of the program's own, so creation sends neither WM_NCCREATE nor
//   WM_CREATE.
// - One thread. Posted messages wait in one queue; WM_QUIT is a flag that
//   GetMessage/PeekMessage turn into a message only when the queue is empty;
//   then come WM_PAINT for windows still to be painted, then WM_TIMER.
// - Time passes only while GetMessage waits: a timer is due once the queue
//   has nothing else, and GetMessage returns its WM_TIMER at once. With no
//   timer set, GetMessage on an empty queue would block for ever: the
//   stand-in reports that (see Diagnostics below) and returns -1.
// - Dialog units come from the template font through a simple font model;
//   no test pins its figures, every size is read through MapDialogRect and
//   GetSystemMetrics. The screen is that of the test command's display.
// - The dialog manager as Windows documents it and Wine shows it: the last
//   BS_DEFPUSHBUTTON of a template is the default button; Enter clicks the
//   focused default-styled push button, else the default button if it is
//   enabled; Tab moves the focus and the default look; a close request or
//   Escape becomes IDCANCEL unless the IDCANCEL control is disabled.
// - MessageBoxA is a modal window of its own (class #32770, its text in a
//   static of id 0xFFFF, one OK button) owned by the window given, which is
//   disabled while the box runs its own message loop; any dismissal gives
//   IDOK.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/Win32Base.h"
#include "platform/sim/Win32Gdi.h"
#include "platform/sim/Win32Window.h"

// --- Windows -----------------------------------------------------------------

// Resizes a window so that its client area has this size (the minimized
// painting depends on it).
void SimSetClientSize(HWND hwnd, int width, int height);

// --- Diagnostics ---------------------------------------------------------------

// Behaviour that would hang or spin on Windows (a GetMessage that would
// block for ever, a window that takes WM_PAINT without validating) is
// reported through this handler; by default it prints to stderr. The native
// test programs install one that fails the running test.
void SimSetDiagnosticHandler(void (*handler)(const char* message));

// --- Message boxes ---------------------------------------------------------

// Every MessageBoxA call, shown or not.
struct SimMessageBoxRecord {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
  int result;                        // what MessageBoxA returned
  bool ownerDisabledWhileUp;         // a box is modal: its owner is disabled while it is up
  std::vector<HWND> visibleWhileUp;  // visible top-level windows but the box, when it came up
};
const std::vector<SimMessageBoxRecord>& SimMessageBoxes();

// --- Screen and GDI --------------------------------------------------------

void SimSetLogPixelsY(int dpi);  // also LOGPIXELSX; 96 after a reset
int SimOpenDCs();                // GetDC/BeginPaint minus ReleaseDC/EndPaint
int SimLiveFonts();              // CreateFontA fonts not yet deleted

struct SimPaintRecord {
  HWND hwnd;
  HDC hdc;
  bool iconic;  // the window was minimized when painting began
};
const std::vector<SimPaintRecord>& SimPaintRecords();  // one per BeginPaint

struct SimDrawIconRecord {
  HDC hdc;
  HWND hwnd;  // the window the DC belongs to
  int x;
  int y;
  HICON icon;
};
const std::vector<SimDrawIconRecord>& SimDrawIconRecords();

struct SimIconInfo {
  int resourceId;  // RT_ICON image chosen from the group, 0 for a system icon
  int width;
  int height;
  int bitsPerPixel;
};
bool SimGetIconInfo(HICON icon, SimIconInfo* out);

struct SimWinHelpRecord {
  HWND hwnd;
  std::string file;
  UINT command;
  ULONG_PTR data;
};
const std::vector<SimWinHelpRecord>& SimWinHelpCalls();

// --- Resources -------------------------------------------------------------

// Uses a .res image (as `windres -O res` writes it) for FindResourceA and
// the template and image loaders, instead of the one linked into the
// program. Null goes back to the linked one. The bytes must outlive its use.
void SimSetResourceImage(const void* data, size_t size);
// The path GetModuleFileNameA reports ("C:\\QuillmarkSetup.exe" by default).
void SimSetModuleFileName(const char* path);
