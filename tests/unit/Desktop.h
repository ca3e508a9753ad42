// What a user sees of this thread's dialogs and does to them, through the
// Win32 calls alone, so one test source runs against the stand-in and
// against the system itself.
//
// Clicks, close requests and keys are posted, as input arrives: nothing
// happens until a loop pumps. Each is refused (false) when a user could not
// reach the control: it is missing, hidden or disabled, or its dialog is.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

namespace desktop {

// This thread's dialogs, message boxes included (the system's own helper
// windows, such as Wine's IME window, are not dialogs).
inline std::vector<HWND> Dialogs() {
  struct Walk {
    static BOOL CALLBACK Add(HWND h, LPARAM list) {
      char cls[16] = "";
      ::GetClassNameA(h, cls, sizeof cls);
      if (std::string(cls) == "#32770") reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
      return TRUE;
    }
  };
  std::vector<HWND> found;
  ::EnumThreadWindows(::GetCurrentThreadId(), &Walk::Add, reinterpret_cast<LPARAM>(&found));
  return found;
}

inline std::vector<HWND> VisibleDialogs() {
  std::vector<HWND> visible;
  for (HWND h : Dialogs())
    if (::IsWindowVisible(h)) visible.push_back(h);
  return visible;
}

// The dialogs and every control in them.
inline int WindowCount() {
  struct Walk {
    static BOOL CALLBACK Count(HWND, LPARAM n) {
      ++*reinterpret_cast<int*>(n);
      return TRUE;
    }
  };
  int n = 0;
  for (HWND h : Dialogs()) {
    ++n;
    ::EnumChildWindows(h, &Walk::Count, reinterpret_cast<LPARAM>(&n));
  }
  return n;
}

inline std::string Text(HWND h) {
  char text[1024] = "";
  ::GetWindowTextA(h, text, sizeof text);
  return text;
}

inline std::string ControlText(HWND dialog, int id) {
  HWND control = ::GetDlgItem(dialog, id);
  return control ? Text(control) : std::string();
}

inline bool ControlEnabled(HWND dialog, int id) {
  HWND control = ::GetDlgItem(dialog, id);
  return control && ::IsWindowEnabled(control);
}

inline HWND Owner(HWND h) { return ::GetWindow(h, GW_OWNER); }

// The pixels per inch, upright, that the window is drawn at: a point size
// maps to -MulDiv(points, Dpi(h), 72) as a font height.
inline int Dpi(HWND h) {
  HDC dc = ::GetDC(h);
  const int dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
  ::ReleaseDC(h, dc);
  return dpi;
}

// Within reach of the mouse: shown and enabled, and so is every window
// around it up to its dialog.
inline bool Reachable(HWND h) {
  if (!h || !::IsWindowVisible(h)) return false;
  for (HWND w = h; w; w = (::GetWindowLongA(w, GWL_STYLE) & WS_CHILD) ? ::GetParent(w) : nullptr)
    if (!::IsWindowEnabled(w)) return false;
  return true;
}

inline bool Click(HWND dialog, int id) {
  HWND control = dialog ? ::GetDlgItem(dialog, id) : nullptr;
  if (!Reachable(control)) return false;
  return ::PostMessageA(control, BM_CLICK, 0, 0) != FALSE;
}

// The close box.
inline bool CloseRequest(HWND h) {
  if (!Reachable(h)) return false;
  return ::PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE;
}

namespace detail {
inline bool PostKey(HWND dialog, int vk, bool alt) {
  if (!Reachable(dialog)) return false;
  HWND focus = ::GetFocus();
  HWND target = focus && (focus == dialog || ::IsChild(dialog, focus)) ? focus : dialog;
  // Bit 29 of lParam: Alt is down.
  const LPARAM altBit = alt ? 0x20000000 : 0;
  const WPARAM key = static_cast<WPARAM>(vk);
  ::PostMessageA(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1 | altBit);
  ::PostMessageA(target, alt ? WM_SYSKEYUP : WM_KEYUP, key,
                 static_cast<LPARAM>(0xC0000001u) | altBit);
  return true;
}
}  // namespace detail

// A key pressed and let go in the dialog, to its focused control.
inline bool PressKey(HWND dialog, int vk) { return detail::PostKey(dialog, vk, false); }
// The same with Alt held: PressAltKey(page, VK_F4) is Alt+F4.
inline bool PressAltKey(HWND dialog, int vk) { return detail::PostKey(dialog, vk, true); }

// Dispatches what is waiting, as a plain loop does (no dialog keyboard
// handling), until nothing is left or only the quit request; that stays.
inline int Pump() {
  int dispatched = 0;
  MSG m;
  while (::PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE) && m.message != WM_QUIT) {
    if (!::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) break;
    ::TranslateMessage(&m);
    ::DispatchMessageA(&m);
    ++dispatched;
  }
  return dispatched;
}

// Throws away whatever is waiting, the quit request included, so the next
// test starts on an empty queue.
inline void DiscardPending() {
  MSG m;
  while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace desktop
