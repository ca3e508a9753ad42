// The stand-in's windows: one record per live handle, shared by the window,
// dialog, message and GDI parts. Handles are never reused, so a stale one
// stays invalid.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/Win32Base.h"
#include "platform/sim/Win32Gdi.h"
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
  HINSTANCE instance = nullptr;
  RECT rect{};  // screen coordinates for top-level windows, parent client for children
  LONG_PTR userData = 0;
  LONG_PTR msgResult = 0;  // DWLP_MSGRESULT
  LONG_PTR dlgUser = 0;    // DWLP_USER
  HFONT font = nullptr;
  HFONT templateFont = nullptr;  // made by the dialog manager, deleted with the dialog
  HANDLE image = nullptr;
  LONG_PTR checkState = 0;
  int defId = 0;  // DM_GETDEFID
  HWND lastFocus = nullptr;
  bool ended = false;
  int endResult = 0;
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
void ResetTable();
std::vector<HWND> AllWindows();  // creation order
bool IsTopLevel(const Window& w);
// Window and ancestors all WS_VISIBLE.
bool VisibleChain(HWND h);
bool EnabledChain(HWND h);
bool IsDescendant(HWND ancestor, HWND h);
HWND TopLevelOf(HWND h);
RECT ClientRectOf(const Window& w);   // 0,0,width,height
POINT ClientOrigin(const Window& w);  // screen position of the client area
RECT FrameOf(DWORD style, DWORD exStyle);  // frame widths on each side
void Validate(Window& w);  // nothing left to paint (ValidateRect)
// The desktop: what GetAncestor(GA_PARENT) gives for a top-level window.
HWND Desktop();

// Creates a window of a built-in class ("Button", "#32770"...). x/y are
// screen coordinates for top-level windows.
HWND CreateWindowInternal(DWORD exStyle, const char* className, const char* text, DWORD style,
                          int x, int y, int cx, int cy, HWND parent, LONG_PTR id,
                          HINSTANCE instance);
LRESULT CallProc(Window& w, UINT msg, WPARAM wp, LPARAM lp);
// DefWindowProc, and the procedure of the dialog class (DefDlgProc).
LRESULT DefaultWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK DialogClassProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

// Screen size, settable by tests.
int ScreenWidth();
int ScreenHeight();

// Focus bookkeeping, kept in Windows.cpp.
HWND FocusWindow();
void SetFocusTo(HWND h);     // SetFocus
void ForgetFocusIn(HWND h);  // the focus leaves a window that goes or hides
void Enable(HWND h, bool enable);  // EnableWindow: a disabled window loses the focus
// GetNextDlgTabItem: the next enabled, visible tab stop after hCtl (from
// the start for null); hCtl itself when there is none.
HWND NextTabItem(HWND dialog, HWND hCtl, bool previous);

// Queue bookkeeping.
void DropMessagesFor(HWND h);
void ResetQueue();
void ResetMessageBoxes();
void ResetDialogs();
void ResetHelp();

// GDI objects that the window part makes and drops.
HFONT CreateInternalFont(const LOGFONTA& lf);
void DeleteInternalFont(HFONT font);
void ResetGdi();
int LogPixelsY();
HBITMAP NewBitmap(int width, int height);
bool BitmapSize(HANDLE bitmap, int* width, int* height);  // false for no bitmap
HICON NewIcon(int resourceId, int width, int height, int bitsPerPixel);

// Resources: the bytes of a resource, or null when there is none.
const void* FindResourceData(const char* name, const char* type, DWORD* size);
HBITMAP LoadBitmapResource(const char* name);
HICON LoadIconResource(const char* name, int cx, int cy);
void ResetResources();

// Text conversion for template strings: UTF-16 below 256 as the byte,
// anything else as '?'.
std::string Narrow(const uint16_t* s, size_t n);

}  // namespace sim
