// The stand-in's windows: one record per live handle, shared by the window,
// dialog, message and GDI parts. Handles are never reused, so a stale one
// stays invalid.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/Win32Base.h"
#include "platform/sim/Win32Window.h"

namespace sim {

struct Window {
  HWND handle = nullptr;
  std::string className;
  WNDPROC proc = nullptr;
  DLGPROC dlgProc = nullptr;  // dialogs only
  bool isDialog = false;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // child windows
  HWND owner = nullptr;   // top-level windows
  std::vector<HWND> children;
  LONG_PTR id = 0;
  RECT rect{};             // screen coordinates for top-level windows, parent client for children
  LONG_PTR msgResult = 0;  // DWLP_MSGRESULT
  HFONT font = nullptr;
  HFONT templateFont = nullptr;  // made by the dialog manager, deleted with the dialog
  HANDLE image = nullptr;
  int baseX = 0;  // dialog base units, for MapDialogRect
  int baseY = 0;
  int defId = 0;  // DM_GETDEFID
  HWND lastFocus = nullptr;
  bool ended = false;
  bool destroying = false;
  bool needsPaint = false;
  int paintRepeats = 0;
};

// Null for a handle that is not (or no longer) a window.
Window* Find(HWND h);
Window* FindOrFail(HWND h);  // also sets ERROR_INVALID_WINDOW_HANDLE
// Enters a new window, children into their parent's list; returns its handle.
HWND Insert(Window w);
void Erase(HWND h);
std::vector<HWND> AllWindows();  // creation order
bool IsTopLevel(const Window& w);
// Window and ancestors all WS_VISIBLE.
bool VisibleChain(HWND h);
bool EnabledChain(HWND h);
bool IsDescendant(HWND ancestor, HWND h);
HWND TopLevelOf(HWND h);
RECT ClientRectOf(const Window& w);        // 0,0,width,height
POINT ClientOrigin(const Window& w);       // screen position of the client area
RECT FrameOf(DWORD style, DWORD exStyle);  // frame widths on each side
void Validate(Window& w);                  // nothing left to paint (ValidateRect)
// The desktop: what GetAncestor(GA_PARENT) gives for a top-level window.
HWND Desktop();

// The screen and its work area (SPI_SETWORKAREA), kept in Windows.cpp.
int ScreenWidth();
int ScreenHeight();
RECT WorkArea();
// SetWindowPos's work on a window that is there, for the stand-in's own
// moves, which no injected fault may refuse.
void PlaceWindow(Window* w, int x, int y, int cx, int cy, UINT flags);
void SetWorkArea(const RECT& r);

}  // namespace sim
