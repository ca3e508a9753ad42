// Windows part of the stand-in's control API: what a test can see of the
// windows, and how it acts as the user would.
//
// The model in brief:
// - Windows are the dialogs made from compiled templates
//   (CreateDialogIndirectParamA) and their controls of the built-in classes
//   Button, Static and Edit; there are no window classes of the program's
//   own, so creation sends neither WM_NCCREATE nor WM_CREATE.
// - One thread. Posted messages wait in one queue; WM_QUIT is a flag that
//   GetMessage/PeekMessage turn into a message only when the queue is empty.
// - GetMessage on an empty queue runs the idle hook; when that has nothing
//   more to do it prints "stand-in: GetMessage would block forever" and
//   returns -1, so a scenario that waits for nothing fails instead of hanging.
// - Dialog units: the template font's em in pixels is MulDiv(points,
//   LOGPIXELSY, 72); the base units are round(0.46 * em) across and
//   round(1.15 * em) down. Times New Roman 10 pt at 96 dpi gives 6 x 15.
// - Frames: a caption is 19 pixels, a dialog frame 3, a thick frame 4,
//   a plain border 1. The screen is 1024 x 768, all of it work area.
// - Message boxes are answered at once and dispatch nothing while "up",
//   unless SimSetMessageBoxPumps(true). They are no windows of their own;
//   the owner's page is disabled (and loses the focus) while one is up.
// - A close request (close box, Alt+F4) on a dialog posts WM_COMMAND
//   IDCANCEL, refused with a beep when the dialog's IDCANCEL control is
//   disabled; IsDialogMessage treats Escape the same way. Enter clicks the
//   focused push button, else the default button (the first
//   BS_DEFPUSHBUTTON of the template), else IDOK.
// - Focus: a dialog remembers its last focused control; showing it with
//   SW_SHOW/SW_SHOWNORMAL gives that control the focus back. A dialog
//   created hidden only remembers its first tab stop. Tab moves the focus to
//   the next enabled, visible tab stop in template order.
// - Painting: shown or invalidated windows get WM_PAINT once the posted
//   queue is empty, until BeginPaint/EndPaint or the default handling of
//   WM_PAINT validates.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/sim/Win32Base.h"
#include "platform/sim/Win32Gdi.h"
#include "platform/sim/Win32Window.h"

// --- Finding windows -------------------------------------------------------

// Top-level windows (the dialogs, not the desktop), in creation order.
std::vector<HWND> SimTopLevelWindows();
std::vector<HWND> SimVisibleTopLevels();
// The first visible top-level window, with that caption when one is given;
// null when there is none.
HWND SimFindVisibleTopLevel(const char* caption = nullptr);
// Every window that exists, controls included.
int SimWindowCount();

// --- Reading a window ------------------------------------------------------

std::string SimWindowText(HWND hwnd);             // "" for a bad handle
std::string SimControlText(HWND dialog, int id);  // "" when there is no such control
bool SimControlEnabled(HWND dialog, int id);      // false when there is no such control
bool SimControlVisible(HWND dialog, int id);      // IsWindowVisible of the control
DWORD SimWindowStyle(HWND hwnd);
DWORD SimWindowExStyle(HWND hwnd);
HWND SimWindowOwner(HWND hwnd);
std::string SimWindowClass(HWND hwnd);
HFONT SimWindowFont(HWND hwnd);  // what WM_SETFONT last gave it
RECT SimWindowRect(HWND hwnd);   // screen coordinates
// The image a static or button shows (SS_BITMAP from the template, or
// STM_SETIMAGE).
HANDLE SimWindowImage(HWND hwnd);
// Whether the window is being painted minimized (ShowWindow(SW_MINIMIZE)).
bool SimIsIconic(HWND hwnd);
// The controls of a dialog in template (tab) order.
std::vector<HWND> SimChildren(HWND hwnd);
// The window with the keyboard focus (GetFocus); null when none has it.
HWND SimFocus();

// Beeps (MessageBeep): the dialog manager beeps when it refuses a close
// request or a key because the button it needs is disabled.
int SimBeepCount();

// EndDialog state: true when EndDialog was called on the window; *result
// (when given) gets the value it was called with.
bool SimDialogEnded(HWND dialog, int* result = nullptr);

// --- Acting as the user ----------------------------------------------------

// A mouse click on a control: refused (false) when the control is missing,
// hidden, disabled or inside a hidden or disabled window, as a user cannot
// click it. Otherwise posts BM_CLICK to it; whichever loop pumps next
// handles it.
bool SimClick(HWND dialog, int controlId);
// The close box (posts WM_SYSCOMMAND SC_CLOSE); false for a window the user
// cannot reach (gone, hidden or disabled).
bool SimCloseRequest(HWND hwnd);
// A key press: WM_KEYDOWN then WM_KEYUP posted to the focused control of
// that dialog (its last focused control, else the dialog itself).
bool SimPressKey(HWND dialog, int vk);
// The same with Alt held (WM_SYSKEYDOWN/WM_SYSKEYUP): SimPressAltKey(page,
// VK_F4) is Alt+F4.
bool SimPressAltKey(HWND dialog, int vk);
// Minimizes or restores a window as the user would (SW_MINIMIZE /
// SW_RESTORE).
void SimMinimize(HWND hwnd, bool minimized = true);
// Resizes a window so that its client area has this size (the minimized
// painting depends on it).
void SimSetClientSize(HWND hwnd, int width, int height);

// Pumps posted messages (TranslateMessage + DispatchMessage) until the
// queue is empty or only WM_QUIT is left; returns how many it dispatched.
// For tests that drive windows without a loop of the program's.
int SimPumpMessages();
// Messages waiting in the queue, and whether WM_QUIT is pending.
size_t SimQueuedMessageCount();
bool SimQuitPending(int* exitCode = nullptr);

// --- Hooks -----------------------------------------------------------------

// Called when GetMessage finds the queue empty (and no WM_QUIT); it may post
// messages or click. Returns false when it has nothing more to do.
void SimSetIdleHook(std::function<bool()> hook);
// Called at the start of every PeekMessageA with the count of PeekMessageA
// calls so far, this one included (1 for the first).
void SimSetPeekHook(std::function<void(int peekCount)> hook);

// --- Message boxes ---------------------------------------------------------

struct SimMessageBoxRecord {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
  int result;                        // what MessageBoxA returned
  bool ownerDisabledWhileUp;         // a box is modal: its owner is disabled while it is up
  std::vector<HWND> visibleWhileUp;  // visible top-level windows while it was up
};
const std::vector<SimMessageBoxRecord>& SimMessageBoxes();
// Answers for the next boxes, in order: IDOK, IDCANCEL..., or 0 for "could
// not be shown". Without a queued answer a box returns IDOK.
void SimQueueMessageBoxAnswer(int result);
// Runs while a box is up (the record's result is not yet set). A value of
// 0 or more is the box's answer; a negative one leaves the answer to the
// queue or the default.
void SimSetMessageBoxHook(std::function<int(const SimMessageBoxRecord&)> hook);
// Whether a box dispatches posted messages while it is up, as a real one
// does (off by default: the test answers at once).
void SimSetMessageBoxPumps(bool pumps);

// --- Screen and GDI --------------------------------------------------------

void SimSetLogPixelsY(int dpi);  // also LOGPIXELSX; 96 after a reset
void SimSetScreenSize(int width, int height);
int SimOpenDCs();       // GetDC/BeginPaint minus ReleaseDC/EndPaint
int SimDCsTaken();      // GetDC calls that succeeded
int SimFontsCreated();  // CreateFontA calls that succeeded
int SimLiveFonts();     // of those, not yet deleted
// The LOGFONT a font handle was made with (the dialog manager's too);
// false for a handle that is not a live font.
bool SimFontInfo(HFONT font, LOGFONTA* out);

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
