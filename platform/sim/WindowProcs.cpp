// Window creation, the default window procedure and the procedures of the
// built-in control classes the program's templates name (Button, Static).
#include <map>
#include <string>

#include "platform/sim/GdiObjects.h"
#include "platform/sim/WindowProcs.h"
#include "platform/sim/WindowTable.h"

using sim::Find;
using sim::FindOrFail;
using sim::Window;

namespace {

LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);

struct ClassInfo {
  std::string name;  // as Windows spells it
  WNDPROC proc;
  bool dialog;
};

std::string Lower(const char* s) {
  std::string r(s ? s : "");
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// Class names match without case, as windres writes them as they stand.
const ClassInfo* FindClass(const char* name) {
  static const std::map<std::string, ClassInfo> builtIn = {
      {"button", {"Button", ButtonProc, false}},
      {"static", {"Static", StaticProc, false}},
      {"#32770", {"#32770", sim::DialogClassProc, true}},
  };
  auto it = builtIn.find(Lower(name));
  return it == builtIn.end() ? nullptr : &it->second;
}

void Click(HWND h) {
  Window* w = Find(h);
  if (!w) return;
  if (Window* p = Find(w->parent))
    SendMessageA(p->handle, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(h));
}

// The font and painting, common to the controls.
bool CommonControlMessage(Window& w, UINT m, WPARAM wp, LPARAM lp, LRESULT* result) {
  switch (m) {
    case WM_SETFONT:
      w.font = reinterpret_cast<HFONT>(wp);
      if (LOWORD(lp)) w.needsPaint = true;
      *result = 0;
      return true;
    case WM_GETFONT:
      *result = reinterpret_cast<LRESULT>(w.font);
      return true;
    case WM_PAINT:
      sim::Validate(w);
      *result = 0;
      return true;
  }
  return false;
}

LRESULT CALLBACK ButtonProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  Window* w = Find(h);
  if (!w) return 0;
  LRESULT r = 0;
  if (CommonControlMessage(*w, m, wp, lp, &r)) return r;
  const DWORD type = w->style & BS_TYPEMASK;
  switch (m) {
    case WM_GETDLGCODE:
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    // A programmatic click notifies even a disabled button's parent, as
    // Windows does; a real mouse never reaches a disabled button.
    case BM_CLICK:
      Click(h);
      return 0;
    // The dialog manager moves the default look between push buttons.
    case BM_SETSTYLE:
      w->style = (w->style & ~static_cast<DWORD>(BS_TYPEMASK)) | (wp & BS_TYPEMASK);
      if (LOWORD(lp)) w->needsPaint = true;
      return 0;
  }
  return sim::DefaultWindowProc(h, m, wp, lp);
}

// A bitmap static takes the size of its picture unless told to keep its
// rectangle.
void FitToImage(Window& w) {
  if ((w.style & SS_TYPEMASK) != SS_BITMAP || !w.image) return;
  if (w.style & (SS_REALSIZEIMAGE | SS_CENTERIMAGE)) return;
  int width = 0, height = 0;
  if (!sim::BitmapSize(w.image, &width, &height)) return;
  w.rect.right = w.rect.left + width;
  w.rect.bottom = w.rect.top + height;
}

LRESULT CALLBACK StaticProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  Window* w = Find(h);
  if (!w) return 0;
  // A picture has no text to draw, and keeps no font.
  const DWORD type = w->style & SS_TYPEMASK;
  if ((m == WM_SETFONT || m == WM_GETFONT) && type == SS_BITMAP) return 0;
  LRESULT r = 0;
  if (CommonControlMessage(*w, m, wp, lp, &r)) return r;
  switch (m) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case STM_GETIMAGE:
      return reinterpret_cast<LRESULT>(w->image);
    case STM_SETIMAGE: {
      HANDLE old = w->image;
      w->image = reinterpret_cast<HANDLE>(lp);
      FitToImage(*w);
      w->needsPaint = true;
      return reinterpret_cast<LRESULT>(old);
    }
  }
  return sim::DefaultWindowProc(h, m, wp, lp);
}

}  // namespace

namespace sim {

LRESULT CallProc(Window& w, UINT msg, WPARAM wp, LPARAM lp) {
  HWND h = w.handle;
  WNDPROC proc = w.proc;
  return proc ? proc(h, msg, wp, lp) : DefaultWindowProc(h, msg, wp, lp);
}

HWND CreateWindowInternal(DWORD exStyle, const char* className, const char* text, DWORD style,
                          int x, int y, int cx, int cy, HWND parent, LONG_PTR id) {
  const ClassInfo* cls = FindClass(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  if (parent == Desktop()) parent = nullptr;
  if (parent && !FindOrFail(parent)) return nullptr;
  if ((style & WS_CHILD) && !parent) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  Window w;
  w.className = cls->name;
  if (text) w.text = text;
  w.proc = cls->proc;
  w.isDialog = cls->dialog;
  w.style = style;
  w.exStyle = exStyle;
  if (style & WS_CHILD) {
    w.parent = parent;
    w.id = id;
  } else if (parent) {
    w.owner = TopLevelOf(parent);
  }
  w.rect = RECT{x, y, x + cx, y + cy};
  w.needsPaint = (style & WS_VISIBLE) != 0;
  // Built-in classes only: WM_NCCREATE and WM_CREATE would reach no
  // procedure that looks at them.
  return Insert(std::move(w));
}

LRESULT DefaultWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hWnd);
  if (!w) return 0;
  switch (Msg) {
    case WM_SYSCOMMAND:
      // The close box: the dialog manager turns WM_CLOSE into Cancel.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(hWnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_PAINT:
      Validate(*w);
      return 0;
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
      return 1;
    // Alt+F4 closes the top-level window, whichever control has the focus.
    // (F1 is no key message's doing: the system makes WM_HELP from the
    // keyboard's input itself, so a posted key asks for no help.)
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (lParam & 0x20000000))
        PostMessageA(sim::TopLevelOf(hWnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_HELP: {
      // Passed up: a child's to its parent, a top-level window's to its owner.
      HWND up = (w->style & WS_CHILD) ? w->parent : w->owner;
      if (up) return SendMessageA(up, WM_HELP, wParam, lParam);
      return 0;
    }
  }
  return 0;
}

}  // namespace sim
