// Dialogs: creation from compiled templates, the dialog manager's default
// procedure, the dialog keyboard interface and EndDialog.
#include <cstdint>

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

// Places a dialog at its template position on the screen (the program's
// are all top-level), kept on the work area as the dialog manager does: its
// right and bottom edges with a dialog frame to spare.
RECT PlaceDialog(const sim::DialogTemplate& t, int bx, int by) {
  RECT r{MulDiv(t.x, bx, 4), MulDiv(t.y, by, 8), 0, 0};
  r.right = r.left + MulDiv(t.cx, bx, 4);
  r.bottom = r.top + MulDiv(t.cy, by, 8);
  r = WithFrame(r, t.style, t.exStyle);
  const LONG width = r.right - r.left, height = r.bottom - r.top;
  const RECT work = sim::WorkArea();
  const int spareX = GetSystemMetrics(SM_CXDLGFRAME), spareY = GetSystemMetrics(SM_CYDLGFRAME);
  if (r.left + width + spareX > work.right) r.left = work.right - width - spareX;
  if (r.top + height + spareY > work.bottom) r.top = work.bottom - height - spareY;
  if (r.left < work.left) r.left = work.left;
  if (r.top < work.top) r.top = work.top;
  r.right = r.left + width;
  r.bottom = r.top + height;
  return r;
}

HWND CreateFromTemplate(const sim::DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param) {
  int bx = 0, by = 0;
  BaseUnits(t, &bx, &by);
  HFONT font = t.hasFont ? MakeTemplateFont(t) : nullptr;
  const RECT r = PlaceDialog(t, bx, by);
  HWND dlg = sim::CreateWindowInternal(t.exStyle, "#32770", t.caption.c_str(),
                                       t.style & ~static_cast<DWORD>(WS_VISIBLE), r.left, r.top,
                                       r.right - r.left, r.bottom - r.top, parent, 0);
  if (!dlg) {
    if (font) sim::DeleteInternalFont(font);
    return nullptr;
  }
  Window* w = Find(dlg);
  w->isDialog = true;
  w->dlgProc = proc;
  w->templateFont = font;
  w->baseX = bx;
  w->baseY = by;
  if (font) SendMessageA(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  for (const sim::DialogItem& item : t.items) {
    if (!Find(dlg)) return nullptr;
    const std::string itemClass = item.windowClass.isOrdinal
                                      ? sim::ControlClassName(item.windowClass.ordinal)
                                      : item.windowClass.name;
    const char* text = item.text.isOrdinal ? nullptr : item.text.name.c_str();
    HWND c = sim::CreateWindowInternal(
        item.exStyle, itemClass.c_str(), text, item.style, MulDiv(item.x, bx, 4),
        MulDiv(item.y, by, 8), MulDiv(item.cx, bx, 4), MulDiv(item.cy, by, 8), dlg, item.id);
    if (!c) {
      DestroyWindow(dlg);
      return nullptr;
    }
    // A bitmap static names its picture by resource ordinal.
    if (item.text.isOrdinal && SameClass(itemClass, "Static") &&
        (item.style & SS_TYPEMASK) == SS_BITMAP)
      if (HBITMAP bmp = sim::LoadBitmapResource(MAKEINTRESOURCE(item.text.ordinal)))
        SendMessageA(c, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp));
    if (font) SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The last default push button of the template is the default one; an
    // earlier one loses the default look.
    Window* d = Find(dlg);
    if (d && (SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
      if (HWND earlier = GetDlgItem(dlg, d->defId))
        if (SendMessageA(earlier, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
          SendMessageA(earlier, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
      d->defId = static_cast<int>(item.id);
    }
  }
  if (!Find(dlg)) return nullptr;

  const LRESULT setFocus = SendMessageA(
      dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(sim::NextTabItem(dlg, nullptr)), param);
  w = Find(dlg);
  // A dialog that went during its initialisation still gives its handle,
  // which no longer names a window.
  if (!w) return dlg;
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
  return dlg;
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
      if (cancel && !IsWindowEnabled(cancel)) return 0;
      PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case DM_GETDEFID:
      if (w->ended) return 0;
      return MAKELONG(w->defId ? w->defId : IDOK, DC_HASDEFID);
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(w->templateFont);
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
  (void)hInstance;  // the program has one module
  return CreateFromTemplate(t, hWndParent, lpDialogFunc, dwInitParam);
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

namespace {

bool IsPushButton(HWND h, LRESULT* code = nullptr) {
  const LRESULT c = h ? SendMessageA(h, WM_GETDLGCODE, 0, 0) : 0;
  if (code) *code = c;
  return (c & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The default look follows the focus: a push button that gets it shows it,
// and leaving the push buttons gives it back to the default button.
void MoveDefaultLook(HWND hDlg, HWND focus) {
  Window* d = Find(hDlg);
  HWND defButton = d ? GetDlgItem(hDlg, d->defId) : nullptr;
  HWND shown = IsPushButton(focus) ? focus : defButton;
  for (HWND c : d ? d->children : std::vector<HWND>()) {
    LRESULT code = 0;
    if (c != shown && IsPushButton(c, &code) && (code & DLGC_DEFPUSHBUTTON))
      SendMessageA(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  }
  LRESULT code = 0;
  if (shown && IsPushButton(shown, &code) && (code & DLGC_UNDEFPUSHBUTTON))
    SendMessageA(shown, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void Command(HWND hDlg, int id, HWND control) {
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

}  // namespace

BOOL IsDialogMessageA(HWND hDlg, LPMSG msg) {
  if (!msg || !Find(hDlg)) return FALSE;
  if (msg->hwnd != hDlg && !sim::IsDescendant(hDlg, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_TAB: {
        HWND next = sim::NextTabItem(hDlg, sim::FocusWindow());
        if (next) {
          sim::SetFocusTo(next);
          MoveDefaultLook(hDlg, next);
        }
        return TRUE;
      }
      case VK_ESCAPE: {
        // A disabled Cancel refuses the key, as Windows documents it.
        HWND cancel = GetDlgItem(hDlg, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel)) Command(hDlg, IDCANCEL, cancel);
        return TRUE;
      }
      case VK_RETURN: {
        // The focused push button when it has the default look, else the
        // default button unless it is disabled.
        HWND focus = sim::FocusWindow();
        LRESULT code = 0;
        if (focus && sim::IsDescendant(hDlg, focus) && IsPushButton(focus, &code) &&
            (code & DLGC_DEFPUSHBUTTON)) {
          Command(hDlg, static_cast<int>(Find(focus)->id), focus);
          return TRUE;
        }
        const LRESULT def = SendMessageA(hDlg, DM_GETDEFID, 0, 0);
        if (HIWORD(def) != DC_HASDEFID) return TRUE;
        HWND button = GetDlgItem(hDlg, LOWORD(def));
        if (!button || IsWindowEnabled(button)) Command(hDlg, LOWORD(def), button);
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
  (void)nResult;  // a modeless dialog keeps no result; the framework's loop does
  w->ended = true;
  sim::PlaceWindow(w, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Wakes a modal loop that waits in GetMessage.
  PostMessageA(hDlg, WM_NULL, 0, 0);
  return TRUE;
}
