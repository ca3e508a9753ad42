// The keyboard focus of the stand-in, kept in Windows.cpp; the dialog
// manager's tab order in Dialogs.cpp.
#pragma once

#include "platform/sim/Win32Base.h"
#include "platform/sim/Win32Window.h"

namespace sim {

HWND FocusWindow();  // GetFocus
// SetFocus; a control that gets it becomes its dialog's last focused one.
void SetFocusTo(HWND h);
void ForgetFocusIn(HWND h);        // the focus leaves a window that goes or hides
void Enable(HWND h, bool enable);  // EnableWindow: a disabled window loses the focus
// GetNextDlgTabItem: the next enabled, visible tab stop after hCtl (from
// the start for null); hCtl itself when there is none.
HWND NextTabItem(HWND dialog, HWND hCtl);

}  // namespace sim
