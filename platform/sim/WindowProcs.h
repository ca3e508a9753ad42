// Window creation and the window procedures of the stand-in's built-in
// classes, kept in WindowProcs.cpp (the dialog class's in Dialogs.cpp).
#pragma once

#include "platform/sim/Win32Base.h"
#include "platform/sim/Win32Window.h"

namespace sim {

struct Window;

// Creates a window of a built-in class ("Button", "#32770"...). x/y are
// screen coordinates for top-level windows.
HWND CreateWindowInternal(DWORD exStyle, const char* className, const char* text, DWORD style,
                          int x, int y, int cx, int cy, HWND parent, LONG_PTR id);
// The window's procedure, or DefaultWindowProc when it has none.
LRESULT CallProc(Window& w, UINT msg, WPARAM wp, LPARAM lp);
// DefWindowProc, and the procedure of the dialog class (DefDlgProc).
LRESULT DefaultWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK DialogClassProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace sim
