// Dialogs: creation from compiled templates, the dialog manager's default
// procedure, the dialog keyboard interface and EndDialog.
#include <cstdint>

#include "platform/sim/ControlWindows.h"
#include "platform/sim/DialogTemplate.h"
#include "platform/sim/Faults.h"
#include "platform/sim/Focus.h"
#include "platform/sim/GdiObjects.h"
#include "platform/sim/ResourceData.h"
#include "platform/sim/WindowParts.h"
#include "platform/sim/WindowProcs.h"
#include "platform/sim/WindowTable.h"

using sim::Find;
using sim::FindOrFail;
using sim::Window;

namespace {

int g_beeps = 0;

// MessageBeep: the dialog manager's beep when it refuses a key or a close.
void Beep() { ++g_beeps; }

// The window rectangle around a client rectangle, as AdjustWindowRectEx.
RECT WithFrame(RECT r, DWORD style, DWORD exStyle) {
  const RECT f = sim::FrameOf(style, exStyle);
  return RECT{r.left - f.left, r.top - f.top, r.right + f.right, r.bottom + f.bottom};
}

// The deterministic font model behind dialog units (see ControlWindows.h).
void BaseUnits(const sim::DialogTemplate& t, int* bx, int* by) {
  if (!t.hasFont) {
    *bx = MulDiv(8, sim::LogPixelsY(), 96);  // the system font's 8 x 16 at 96 dpi
    *by = MulDiv(16, sim::LogPixelsY(), 96);
    return;
  }
  const int em = MulDiv(t.pointSize, sim::LogPixelsY(), 72);
  *bx = (em * 46 + 50) / 100;
  *by = (em * 115 + 50) / 100;
}

HFONT MakeTemplateFont(const sim::DialogTemplate& t) {
  LOGFONTA lf{};
  lf.lfHeight = -MulDiv(t.pointSize, sim::LogPixelsY(), 72);
  lf.lfWeight = t.weight;
  lf.lfItalic = t.italic ? 1 : 0;
  lf.lfCharSet = t.charset;
  const size_t n = t.typeface.size() < LF_FACESIZE - 1 ? t.typeface.size() : LF_FACESIZE - 1;
  t.typeface.copy(lf.lfFaceName, n);
  lf.lfFaceName[n] = '\0';
  return sim::CreateInternalFont(lf);
}

bool SameClass(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return i == a.size() && !b[i];
}

bool IsTabCandidate(HWND h) {
  Window* w = Find(h);
  return w && (w->style & WS_TABSTOP) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

// Places a top-level dialog: template position relative to the owner's
// client area (screen unless DS_ABSALIGN says otherwise), centred for
// DS_CENTER, and kept on the work area as the dialog manager does.
RECT PlaceDialog(const sim::DialogTemplate& t, HWND owner, int bx, int by) {
  RECT r{MulDiv(t.x, bx, 4), MulDiv(t.y, by, 8), 0, 0};
  r.right = r.left + MulDiv(t.cx, bx, 4);
  r.bottom = r.top + MulDiv(t.cy, by, 8);
  Window* o = Find(owner);
  if (o && !(t.style & DS_ABSALIGN)) {
    const POINT origin = sim::ClientOrigin(*o);
    r.left += origin.x;
    r.right += origin.x;
    r.top += origin.y;
    r.bottom += origin.y;
  }
  r = WithFrame(r, t.style, t.exStyle);
  const LONG width = r.right - r.left, height = r.bottom - r.top;
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  if (t.style & DS_CENTER) {
    r.left = work.left + (work.right - work.left - width) / 2;
    r.top = work.top + (work.bottom - work.top - height) / 2;
  }
  if (r.left + width > work.right) r.left = work.right - width;
  if (r.top + height > work.bottom) r.top = work.bottom - height;
  if (r.left < work.left) r.left = work.left;
  if (r.top < work.top) r.top = work.top;
  r.right = r.left + width;
  r.bottom = r.top + height;
  return r;
}

HWND CreateFromTemplate(HINSTANCE hInst, const sim::DialogTemplate& t, HWND parent, DLGPROC proc,
                        LPARAM param) {
  int bx = 0, by = 0;
  BaseUnits(t, &bx, &by);
  HFONT font = t.hasFont ? MakeTemplateFont(t) : nullptr;
  const bool child = (t.style & WS_CHILD) != 0;
  HWND owner = child ? nullptr : sim::TopLevelOf(parent);
  RECT r{};
  if (child) {
    r = RECT{MulDiv(t.x, bx, 4), MulDiv(t.y, by, 8), 0, 0};
    r.right = r.left + MulDiv(t.cx, bx, 4);
    r.bottom = r.top + MulDiv(t.cy, by, 8);
    r = WithFrame(r, t.style, t.exStyle);
  } else {
    r = PlaceDialog(t, owner, bx, by);
  }
  const std::string cls = t.windowClass.isOrdinal || t.windowClass.name.empty()
                              ? std::string("#32770")
                              : t.windowClass.name;
  HWND dlg = sim::CreateWindowInternal(t.exStyle, cls.c_str(), t.caption.c_str(),
                                       t.style & ~static_cast<DWORD>(WS_VISIBLE), r.left, r.top,
                                       r.right - r.left, r.bottom - r.top, parent, 0, hInst);
  if (!dlg) {
    if (font) sim::DeleteInternalFont(font);
    return nullptr;
  }
  Window* w = Find(dlg);
  w->isDialog = true;
  w->dlgProc = proc;
  w->templateFont = font;
  if (font) SendMessageA(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  for (const sim::DialogItem& item : t.items) {
    if (!Find(dlg)) return nullptr;
    const std::string itemClass = item.windowClass.isOrdinal
                                      ? sim::ControlClassName(item.windowClass.ordinal)
                                      : item.windowClass.name;
    const char* text = item.text.isOrdinal ? nullptr : item.text.name.c_str();
    HWND c = sim::CreateWindowInternal(
        item.exStyle, itemClass.c_str(), text, item.style, MulDiv(item.x, bx, 4),
        MulDiv(item.y, by, 8), MulDiv(item.cx, bx, 4), MulDiv(item.cy, by, 8), dlg, item.id, hInst);
    if (!c) {
      if (t.style & DS_NOFAILCREATE) continue;
      DestroyWindow(dlg);
      return nullptr;
    }
    // A static names its picture by resource ordinal.
    if (item.text.isOrdinal && SameClass(itemClass, "Static")) {
      const DWORD type = item.style & SS_TYPEMASK;
      if (type == SS_BITMAP) {
        if (HBITMAP bmp = sim::LoadBitmapResource(MAKEINTRESOURCE(item.text.ordinal)))
          SendMessageA(c, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp));
      } else if (type == SS_ICON) {
        if (HICON icon = sim::LoadIconResource(MAKEINTRESOURCE(item.text.ordinal), 32, 32))
          SendMessageA(c, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
      }
    }
    if (font) SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    Window* d = Find(dlg);
    if (d && d->defId == 0 && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
        SameClass(itemClass, "Button"))
      d->defId = item.id;
  }
  if (!Find(dlg)) return nullptr;

  const LRESULT setFocus = SendMessageA(
      dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(sim::NextTabItem(dlg, nullptr)), param);
  w = Find(dlg);
  if (!w) return nullptr;  // the dialog went during its initialisation
  if (setFocus) {
    // The first tab stop gets the focus; a hidden dialog only remembers it
    // for when it is shown.
    HWND first = sim::NextTabItem(dlg, nullptr);
    if (first) {
      w->lastFocus = first;
      if (sim::VisibleChain(dlg) || (t.style & WS_VISIBLE)) sim::SetFocusTo(first);
    }
  }
  w = Find(dlg);
  if (w && (t.style & WS_VISIBLE) && !(w->style & WS_VISIBLE)) ShowWindow(dlg, SW_SHOWNORMAL);
  return Find(dlg) ? dlg : nullptr;
}

bool ReturnsValueDirectly(UINT msg) {
  switch (msg) {
    case WM_INITDIALOG:
    case WM_COMPAREITEM:
    case 0x002E:  // WM_VKEYTOITEM
    case 0x002F:  // WM_CHARTOITEM
    case WM_QUERYDRAGICON:
      return true;
  }
  return msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC;
}

LRESULT DefaultDialogHandling(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Window* w = Find(h);
  switch (msg) {
    case WM_CLOSE: {
      // The close box means Cancel, unless the Cancel button is disabled.
      HWND cancel = nullptr;
      for (HWND c : w->children)
        if (Find(c)->id == IDCANCEL) {
          cancel = c;
          break;
        }
      if (cancel && !IsWindowEnabled(cancel)) {
        Beep();
        return 0;
      }
      PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case DM_GETDEFID:
      return w->defId ? static_cast<LRESULT>(MAKELONG(w->defId, DC_HASDEFID)) : 0;
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wp);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_INITDIALOG:
      return 0;
  }
  return sim::DefaultWindowProc(h, msg, wp, lp);
}

}  // namespace

HWND CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA lpTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  sim::DialogTemplate t;
  // A template in memory carries no size; it is trusted as Windows trusts it.
  if (!sim::ParseDialogTemplate(lpTemplate, SIZE_MAX / 2, &t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (SimFaultHit("CreateDialogIndirectParamA", t.caption.c_str())) return nullptr;
  if (hWndParent && hWndParent != sim::Desktop() && !FindOrFail(hWndParent)) return nullptr;
  return CreateFromTemplate(hInstance, t, hWndParent, lpDialogFunc, dwInitParam);
}

namespace sim {

LRESULT CALLBACK DialogClassProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hDlg);
  if (!w) return 0;
  if (DLGPROC proc = w->dlgProc) {
    w->msgResult = 0;
    const INT_PTR handled = proc(hDlg, Msg, wParam, lParam);
    w = Find(hDlg);
    if (handled) {
      if (ReturnsValueDirectly(Msg)) return handled;
      return w ? w->msgResult : 0;
    }
    if (!w) return 0;
  }
  return DefaultDialogHandling(hDlg, Msg, wParam, lParam);
}

HWND NextTabItem(HWND hDlg, HWND hCtl) {
  Window* d = Find(hDlg);
  if (!d) return nullptr;
  const std::vector<HWND>& order = d->children;
  size_t start = 0;
  if (hCtl) {
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] == hCtl) start = i + 1;
  }
  for (size_t k = 0; k < order.size(); ++k) {
    HWND c = order[(start + k) % order.size()];
    if (IsTabCandidate(c)) return c;
  }
  return hCtl;
}

}  // namespace sim

BOOL IsDialogMessageA(HWND hDlg, LPMSG msg) {
  if (!msg || !Find(hDlg)) return FALSE;
  if (msg->hwnd != hDlg && !sim::IsDescendant(hDlg, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) {
    const LRESULT code =
        SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    const bool wantsAll = (code & DLGC_WANTALLKEYS) != 0;
    const WPARAM key = msg->message == WM_CHAR ? (msg->wParam == '\t'   ? VK_TAB
                                                  : msg->wParam == '\r' ? VK_RETURN
                                                  : msg->wParam == 0x1B ? VK_ESCAPE
                                                                        : 0)
                                               : msg->wParam;
    const bool keyDown = msg->message == WM_KEYDOWN;
    if (!wantsAll && (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE)) {
      if (key == VK_TAB && (code & DLGC_WANTTAB)) {
        // the control takes its own tabs
      } else {
        if (!keyDown) return TRUE;  // its WM_CHAR is swallowed with it
        if (key == VK_TAB) {
          HWND next = sim::NextTabItem(hDlg, sim::FocusWindow());
          if (next) sim::SetFocusTo(next);
          return TRUE;
        }
        if (key == VK_ESCAPE) {
          HWND cancel = GetDlgItem(hDlg, IDCANCEL);
          if (cancel && !IsWindowEnabled(cancel)) {
            Beep();
            return TRUE;
          }
          SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(cancel));
          return TRUE;
        }
        // Enter: the focused push button, else the default button, else IDOK.
        HWND focus = sim::FocusWindow();
        if (focus == msg->hwnd && sim::IsDescendant(hDlg, focus) &&
            (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && IsWindowEnabled(focus)) {
          SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(Find(focus)->id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(focus));
          return TRUE;
        }
        const LRESULT def = SendMessageA(hDlg, DM_GETDEFID, 0, 0);
        const int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        HWND button = GetDlgItem(hDlg, id);
        if (button && !IsWindowEnabled(button)) {
          Beep();
          return TRUE;
        }
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        return TRUE;
      }
    }
  }
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
  Window* w = FindOrFail(hDlg);
  if (!w) return FALSE;
  w->ended = true;
  w->endResult = static_cast<int>(nResult);
  SetWindowPos(hDlg, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Wakes a modal loop that waits in GetMessage.
  PostMessageA(hDlg, WM_NULL, 0, 0);
  return TRUE;
}

int SimBeepCount() { return g_beeps; }

bool SimDialogEnded(HWND dialog, int* result) {
  Window* w = Find(dialog);
  if (!w || !w->ended) return false;
  if (result) *result = w->endResult;
  return true;
}

namespace sim {
void ResetDialogs() { g_beeps = 0; }
}  // namespace sim
