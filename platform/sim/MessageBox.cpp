// MessageBoxA: a modal window of its own, as on Windows. The box is a
// dialog owned by the given window's top-level window, which is disabled
// while the box runs its own message loop; the box holds its text in a
// static of id 0xFFFF and one OK button. However it is dismissed (OK,
// Enter, Escape, the close box) it gives IDOK, as Windows documents for a
// box whose only button is OK. Every call is recorded for the fault tests.
#include "platform/sim/ControlWindows.h"
#include "platform/sim/Faults.h"
#include "platform/sim/Focus.h"
#include "platform/sim/WindowParts.h"
#include "platform/sim/WindowProcs.h"
#include "platform/sim/WindowTable.h"

namespace {

std::vector<SimMessageBoxRecord>& Records() {
  static std::vector<SimMessageBoxRecord> records;
  return records;
}

INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(box, IDOK);
    return TRUE;
  }
  return FALSE;
}

std::vector<HWND> VisibleTopLevels(HWND except) {
  std::vector<HWND> visible;
  for (HWND h : sim::AllWindows()) {
    sim::Window* w = sim::Find(h);
    if (h != except && sim::IsTopLevel(*w) && (w->style & WS_VISIBLE)) visible.push_back(h);
  }
  return visible;
}

// The box and its two controls, centred on the work area.
HWND MakeBox(HWND owner, const char* text, const char* caption) {
  const RECT work = sim::WorkArea();
  const int width = 300, height = 120;
  const int x = work.left + (work.right - work.left - width) / 2;
  const int y = work.top + (work.bottom - work.top - height) / 2;
  HWND box = sim::CreateWindowInternal(WS_EX_DLGMODALFRAME, "#32770", caption,
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, x, y,
                                       width, height, owner, 0);
  if (!box) return nullptr;
  sim::Window* w = sim::Find(box);
  w->isDialog = true;
  w->dlgProc = BoxProc;
  w->defId = IDOK;
  sim::CreateWindowInternal(0, "Static", text, WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10, width - 20,
                            40, box, 0xFFFF);
  HWND ok = sim::CreateWindowInternal(0, "Button", "OK",
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                      width / 2 - 40, 60, 80, 24, box, IDOK);
  if (ok) sim::Find(box)->lastFocus = ok;
  return box;
}

}  // namespace

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  const char* text = lpText ? lpText : "";
  const char* caption = lpCaption ? lpCaption : "Error";
  const size_t index = Records().size();
  Records().push_back(SimMessageBoxRecord{hWnd, text, caption, uType, 0, false, {}});
  if (SimFaultHit("MessageBoxA", lpText)) return 0;  // could not be shown; recorded with 0

  HWND owner = sim::TopLevelOf(hWnd);
  HWND box = MakeBox(owner, text, caption);
  if (!box) return 0;
  const bool disabled = owner && IsWindowEnabled(owner);
  if (disabled) sim::Enable(owner, false);
  Records()[index].ownerDisabledWhileUp = owner && !IsWindowEnabled(owner);
  Records()[index].visibleWhileUp = VisibleTopLevels(box);
  ShowWindow(box, SW_SHOWNORMAL);

  for (;;) {
    sim::Window* w = sim::Find(box);
    if (!w || w->ended) break;
    MSG msg;
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == -1) break;  // would wait for ever; already reported
    if (got == 0) {
      // The end of the program: the box goes and the request stays.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!IsDialogMessageA(box, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  if (disabled && IsWindow(owner)) {
    sim::Enable(owner, true);
    if (IsWindowVisible(owner)) ShowWindow(owner, SW_SHOW);  // the focus goes back to it
  }
  DestroyWindow(box);
  Records()[index].result = IDOK;
  return IDOK;
}

const std::vector<SimMessageBoxRecord>& SimMessageBoxes() { return Records(); }

namespace sim {
void ResetMessageBoxes() { Records().clear(); }
}  // namespace sim
