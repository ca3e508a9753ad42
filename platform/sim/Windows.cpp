// Showing, enabling, focus and destruction of windows, and the reset of the
// whole window part.
#include "platform/sim/ControlWindows.h"
#include "platform/sim/Faults.h"
#include "platform/sim/Focus.h"
#include "platform/sim/GdiObjects.h"
#include "platform/sim/MessageQueue.h"
#include "platform/sim/SimParts.h"
#include "platform/sim/WindowParts.h"
#include "platform/sim/WindowTable.h"

using sim::Find;
using sim::FindOrFail;
using sim::Window;

namespace {

// The display the test command runs the Windows build on (Xvfb's screen);
// the work area is all of it until SPI_SETWORKAREA says otherwise.
struct Screen {
  int width = 1024;
  int height = 768;
  RECT work{0, 0, 1024, 768};
};
Screen g_screen;
HWND g_focus = nullptr;

void MarkPaint(HWND h) {
  Window* w = Find(h);
  if (!w) return;
  w->needsPaint = true;
  for (HWND c : w->children) MarkPaint(c);
}

bool Focusable(HWND h) {
  Window* w = Find(h);
  return w && sim::VisibleChain(h) && sim::EnabledChain(h);
}

// A shown dialog gets back the control that had the focus when it was
// last shown, else its first tab stop.
void RestoreFocus(HWND h) {
  Window* w = Find(h);
  if (!w || !sim::IsTopLevel(*w) || !w->isDialog) return;
  HWND target = Focusable(w->lastFocus) && sim::IsDescendant(h, w->lastFocus)
                    ? w->lastFocus
                    : sim::NextTabItem(h, nullptr);
  if (target) sim::SetFocusTo(target);
}

void SendDestroy(HWND h) {
  Window* w = Find(h);
  if (!w) return;
  w->destroying = true;
  SendMessageA(h, WM_DESTROY, 0, 0);
  w = Find(h);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) SendDestroy(c);
}

void FinalDestroy(HWND h) {
  Window* w = Find(h);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) FinalDestroy(c);
  SendMessageA(h, WM_NCDESTROY, 0, 0);
  w = Find(h);
  if (!w) return;
  if (w->templateFont) sim::DeleteInternalFont(w->templateFont);
  sim::DropMessagesFor(h);
  sim::ForgetFocusIn(h);
  sim::Erase(h);
}

}  // namespace

namespace sim {

int ScreenWidth() { return g_screen.width; }
int ScreenHeight() { return g_screen.height; }
RECT WorkArea() { return g_screen.work; }
void SetWorkArea(const RECT& r) { g_screen.work = r; }

HWND FocusWindow() { return Find(g_focus) ? g_focus : nullptr; }

void ForgetFocusIn(HWND h) {
  if (g_focus && (g_focus == h || IsDescendant(h, g_focus))) g_focus = nullptr;
}

void SetFocusTo(HWND h) {
  HWND old = FocusWindow();
  if ((h && !Find(h)) || h == old) return;
  if (h) {
    Window* top = Find(TopLevelOf(h));
    if (top && top->handle != h) top->lastFocus = h;
  }
  // No WM_KILLFOCUS/WM_SETFOCUS: only built-in controls take the focus,
  // and they do nothing with them.
  g_focus = h;
}

void Enable(HWND h, bool enable) {
  Window* w = Find(h);
  if (!w) return;
  const bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable && wasDisabled) {
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
    SendMessageA(h, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    w->style |= WS_DISABLED;
    // A disabled window loses the focus.
    if (g_focus && (g_focus == h || IsDescendant(h, g_focus))) SetFocusTo(nullptr);
    SendMessageA(h, WM_ENABLE, FALSE, 0);
  }
}

}  // namespace sim

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  Window* w = FindOrFail(hWnd);
  if (!w) return FALSE;
  if (SimFaultHit("ShowWindow", w->text.c_str())) return FALSE;
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  bool show = true, activate = false;
  switch (nCmdShow) {
    case SW_HIDE:
      show = false;
      break;
    case SW_MINIMIZE:
      if (!(w->style & WS_MINIMIZE)) {
        w->style |= WS_MINIMIZE;
        w->needsPaint = true;
      }
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        w->style &= ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE);
        w->needsPaint = true;
      }
      activate = true;
      break;
    default:  // SW_SHOW
      activate = true;
      break;
  }
  if (show != wasVisible) {
    SendMessageA(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    w = Find(hWnd);
    if (!w) return wasVisible ? TRUE : FALSE;
    if (show) {
      w->style |= WS_VISIBLE;
      MarkPaint(hWnd);
    } else {
      w->style &= ~static_cast<DWORD>(WS_VISIBLE);
      sim::ForgetFocusIn(hWnd);
    }
  }
  if (show && activate) RestoreFocus(hWnd);
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hWnd) { return sim::VisibleChain(hWnd) ? TRUE : FALSE; }

BOOL IsWindowEnabled(HWND hWnd) {
  Window* w = Find(hWnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd) {
  Window* w = Find(hWnd);
  return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND hWnd) {
  if (hWnd == sim::Desktop()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  Window* w = FindOrFail(hWnd);
  if (!w) return FALSE;
  if (w->destroying) return FALSE;  // already on its way out
  if (SimFaultHit("DestroyWindow", w->text.c_str())) return FALSE;
  w->destroying = true;
  // Owned windows go first, as Windows destroys them before their owner.
  if (sim::IsTopLevel(*w)) {
    for (HWND h : sim::AllWindows()) {
      Window* o = Find(h);
      if (o && o->owner == hWnd && sim::IsTopLevel(*o) && !o->destroying) DestroyWindow(h);
    }
  }
  w = Find(hWnd);
  if (!w) return TRUE;
  // Hidden without WM_SHOWWINDOW, as SetWindowPos(SWP_HIDEWINDOW) does.
  w->style &= ~static_cast<DWORD>(WS_VISIBLE);
  sim::ForgetFocusIn(hWnd);
  SendDestroy(hWnd);
  FinalDestroy(hWnd);
  return TRUE;
}

HWND GetFocus() { return sim::FocusWindow(); }

void SimResetWindows() {
  // No messages: the objects behind the windows of the last test are gone.
  sim::ResetTable();
  sim::ResetQueue();
  sim::ResetMessageBoxes();
  sim::ResetHelp();
  sim::ResetGdi();
  sim::ResetResources();
  g_screen = Screen{};
  g_focus = nullptr;
}
