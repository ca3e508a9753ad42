// The window records, their tree, geometry and the plain accessors.
#include "platform/sim/WindowTable.h"

#include <map>
#include <memory>

#include "platform/sim/ControlWindows.h"
#include "platform/sim/Faults.h"
#include "platform/sim/Focus.h"
#include "platform/sim/WindowParts.h"

namespace sim {

// Keeps one record per window in a single table keyed by handle, and answers the Win32 lookup,
// tree, geometry and paint-flag calls from those records. The helpers in sim find records and walk
// parent links. Most of the global functions resolve their handle through FindOrFail, which sets
// the last error, and then read or change the record. A child's rectangle is relative to its
// parent's client area, so screen positions are summed up the chain by ClientOrigin. A Window
// pointer dies with its record, so look the handle up again after sending a message or running a
// callback.
HWND Desktop() { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10010)); }

namespace {

struct Table {
  // Handles only grow and the map is sorted by them, so walking it gives creation order, which
  // AllWindows and the top-level case of GW_HWNDNEXT depend on. Each record has its own
  // allocation, so a Window pointer survives other windows being inserted or erased.
  std::map<uintptr_t, std::unique_ptr<Window>> windows;
  // Starts above the desktop's 0x10010, so no window can be given that handle.
  uintptr_t next = 0x10020;
};

Table& T() {
  static Table t;
  return t;
}

uintptr_t Key(HWND h) { return reinterpret_cast<uintptr_t>(h); }

}  // namespace

Window* Find(HWND h) {
  auto it = T().windows.find(Key(h));
  return it == T().windows.end() ? nullptr : it->second.get();
}

Window* FindOrFail(HWND h) {
  Window* w = Find(h);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// The parent must already be in the table, or the new window is missing from its children list.
// Any handle preset in the record is overwritten.
HWND Insert(Window w) {
  const uintptr_t key = T().next;
  T().next += 4;
  w.handle = reinterpret_cast<HWND>(key);
  if (Window* p = Find(w.parent)) p->children.push_back(w.handle);
  HWND h = w.handle;
  T().windows[key] = std::make_unique<Window>(std::move(w));
  return h;
}

// Drops this one record and its entry in the parent's list. Children are not erased with it, so
// they have to go first, as FinalDestroy does. The unlinking matters because GetDlgItem
// dereferences each listed child without a check.
void Erase(HWND h) {
  Window* w = Find(h);
  if (!w) return;
  if (Window* p = Find(w->parent)) {
    auto& c = p->children;
    for (auto it = c.begin(); it != c.end(); ++it)
      if (*it == h) {
        c.erase(it);
        break;
      }
  }
  T().windows.erase(Key(h));
}

std::vector<HWND> AllWindows() {
  std::vector<HWND> r;
  for (auto& [key, w] : T().windows) r.push_back(w->handle);
  return r;
}

void ResetTable() {
  T().windows.clear();
  // Handles keep growing across resets, so one from an earlier test stays
  // invalid.
}

bool IsTopLevel(const Window& w) { return w.parent == nullptr; }

// True only when the walk reaches a window without a parent. An unknown handle, or a parent no
// longer in the table, ends the loop and gives false.
bool VisibleChain(HWND h) {
  for (Window* w = Find(h); w; w = Find(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (!w->parent) return true;
  }
  return false;
}

bool EnabledChain(HWND h) {
  for (Window* w = Find(h); w; w = Find(w->parent)) {
    if (w->style & WS_DISABLED) return false;
    if (!w->parent) return true;
  }
  return false;
}

// A window is not its own descendant, so callers that want to include it compare the handles
// themselves, as ForgetFocusIn does.
bool IsDescendant(HWND ancestor, HWND h) {
  Window* w = Find(h);
  while (w && w->parent) {
    if (w->parent == ancestor) return true;
    w = Find(w->parent);
  }
  return false;
}

HWND TopLevelOf(HWND h) {
  Window* w = Find(h);
  while (w && w->parent) w = Find(w->parent);
  return w ? w->handle : nullptr;
}

// The frames the program's dialogs have: a dialog frame and a caption (the
// system metrics' figures).
RECT FrameOf(DWORD style, DWORD exStyle) {
  const int side = (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME) ? 3 : 0;
  // WS_CAPTION is two bits, one of them WS_DLGFRAME, so the whole mask is compared; WS_DLGFRAME
  // alone gives a frame without a caption. A captioned window gets 3 left, 22 top, 3 right and 3
  // bottom.
  const int caption = (style & WS_CAPTION) == WS_CAPTION ? 19 : 0;
  return RECT{side, side + caption, side, side};
}

// A captioned window of 300x200 has a client area of 294x175. A window smaller than its frame
// gives zero, not a negative size.
RECT ClientRectOf(const Window& w) {
  const RECT f = FrameOf(w.style, w.exStyle);
  LONG cx = (w.rect.right - w.rect.left) - f.left - f.right;
  LONG cy = (w.rect.bottom - w.rect.top) - f.top - f.bottom;
  return RECT{0, 0, cx > 0 ? cx : 0, cy > 0 ? cy : 0};
}

void Validate(Window& w) {
  w.needsPaint = false;
  w.paintRepeats = 0;
}

// Recurses to the top-level window, adding each level's position and frame. For a captioned dialog
// at 100,50 the origin is 103,72; a frameless child at 10,20 in it then gives 113,92.
POINT ClientOrigin(const Window& w) {
  const RECT f = FrameOf(w.style, w.exStyle);
  POINT p{w.rect.left + f.left, w.rect.top + f.top};
  if (Window* parent = Find(w.parent)) {
    const POINT o = ClientOrigin(*parent);
    p.x += o.x;
    p.y += o.y;
  }
  return p;
}

}  // namespace sim

using sim::Find;
using sim::FindOrFail;
using sim::Window;

namespace {

// The desktop has no record in the table, so functions that accept it must test for this handle
// before FindOrFail, which would reject it.
const HWND kDesktop = sim::Desktop();

std::vector<HWND> TopLevels() {
  std::vector<HWND> r;
  for (HWND h : sim::AllWindows())
    if (sim::IsTopLevel(*Find(h))) r.push_back(h);
  return r;
}

// GetWindowLongPtr's view of a record; false for an index it does not have.
bool WindowLong(const Window& w, int index, LONG_PTR* value) {
  switch (index) {
    case GWLP_WNDPROC:
      *value = reinterpret_cast<LONG_PTR>(w.proc);
      return true;
    case GWLP_ID:
      *value = w.id;
      return true;
    // The style goes through LONG so that it is sign-extended: with the top bit (WS_POPUP) set,
    // the result is negative where LONG_PTR is wider.
    case GWL_STYLE:
      *value = static_cast<LONG_PTR>(static_cast<LONG>(w.style));
      return true;
    case GWL_EXSTYLE:
      *value = static_cast<LONG_PTR>(static_cast<LONG>(w.exStyle));
      return true;
  }
  if (!w.isDialog || index != static_cast<int>(DWLP_MSGRESULT)) return false;
  *value = w.msgResult;
  return true;
}

}  // namespace

BOOL IsWindow(HWND hWnd) { return hWnd == kDesktop || Find(hWnd) != nullptr; }

LONG GetWindowLongA(HWND hWnd, int nIndex) {
  Window* w = FindOrFail(hWnd);
  LONG_PTR value = 0;
  if (!w) return 0;
  if (!WindowLong(*w, nIndex, &value)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return static_cast<LONG>(value);
}

LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

// Children in the order they were made, which for a dialog is its
// template's (tab) order, as GW_CHILD and GW_HWNDNEXT walk them.
HWND GetWindow(HWND hWnd, UINT uCmd) {
  Window* w = FindOrFail(hWnd);
  if (!w) return nullptr;
  switch (uCmd) {
    case GW_OWNER:
      return w->owner;
    case GW_CHILD:
      return w->children.empty() ? nullptr : w->children.front();
    case GW_HWNDNEXT: {
      const std::vector<HWND> siblings = w->parent ? Find(w->parent)->children : TopLevels();
      // Writing the bound as i + 1 keeps an empty list from wrapping around. The last sibling
      // falls through to null without an error being set.
      for (size_t i = 0; i + 1 < siblings.size(); ++i)
        if (siblings[i] == hWnd) return siblings[i + 1];
      return nullptr;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

// A child's parent; a top-level window's owner, as for WS_POPUP windows.
HWND GetParent(HWND hWnd) {
  Window* w = FindOrFail(hWnd);
  if (!w) return nullptr;
  // GetAncestor(GA_PARENT) differs: it ignores the owner and gives the desktop for a top-level
  // window.
  return w->parent ? w->parent : w->owner;
}

BOOL IsChild(HWND hWndParent, HWND hWnd) { return sim::IsDescendant(hWndParent, hWnd); }

namespace {

int CopyOut(const std::string& text, LPSTR out, int max) {
  if (!out || max <= 0) return 0;
  // One byte is kept for the terminator, which string::copy does not write. "Button" with max 4
  // stores "But" and returns 3.
  const int n = static_cast<int>(text.size()) < max - 1 ? static_cast<int>(text.size()) : max - 1;
  text.copy(out, static_cast<size_t>(n));
  out[n] = '\0';
  return n;
}

}  // namespace

int GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
  Window* w = FindOrFail(hWnd);
  return w ? CopyOut(w->className, lpClassName, nMaxCount) : 0;
}

int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
  // Emptied before the handle is checked, so a failed call leaves an empty string and not the
  // buffer's old content.
  if (lpString && nMaxCount > 0) lpString[0] = '\0';
  Window* w = FindOrFail(hWnd);
  return w ? CopyOut(w->text, lpString, nMaxCount) : 0;
}

// One thread: every top-level window is the thread's.
DWORD GetCurrentThreadId() { return 1; }

BOOL EnumThreadWindows(DWORD dwThreadId, WNDENUMPROC lpfn, LPARAM lParam) {
  if (dwThreadId != GetCurrentThreadId() || !lpfn) return FALSE;
  for (HWND h : TopLevels())
    if (Find(h) && !lpfn(h, lParam)) break;
  return TRUE;
}

namespace {

// Visits each child before that child's own descendants. The list is copied because a callback may
// destroy windows; those already gone are skipped. A false from the callback passes up through
// every level and ends the whole walk.
bool EnumDescendants(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  Window* w = Find(parent);
  if (!w) return true;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) {
    if (!Find(c)) continue;
    if (!proc(c, lParam)) return false;
    if (!EnumDescendants(c, proc, lParam)) return false;
  }
  return true;
}

}  // namespace

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (!lpEnumFunc || !FindOrFail(hWndParent)) return FALSE;
  EnumDescendants(hWndParent, lpEnumFunc, lParam);
  return TRUE;
}

HWND GetAncestor(HWND hwnd, UINT gaFlags) {
  Window* w = FindOrFail(hwnd);
  if (!w) return nullptr;
  switch (gaFlags) {
    case GA_PARENT:
      return w->parent ? w->parent : kDesktop;
    case GA_ROOT:
      return sim::TopLevelOf(hwnd);
  }
  return nullptr;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  Window* w = FindOrFail(hDlg);
  if (!w) return nullptr;
  // Looks at direct children only; with duplicate ids the one created first wins.
  for (HWND c : w->children)
    if (Find(c)->id == static_cast<LONG_PTR>(nIDDlgItem)) return c;
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR v) {
  Window* w = FindOrFail(hWnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  // Fetches the old value and also rejects unknown indexes, so the switch below needs no default.
  if (!WindowLong(*w, nIndex, &old)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  switch (nIndex) {
    case GWLP_WNDPROC:
      w->proc = reinterpret_cast<WNDPROC>(v);
      return old;
    case GWLP_ID:
      w->id = v;
      return old;
    case GWL_STYLE:
      // Only the bits change: no message, repaint or focus change follows, unlike in ShowWindow.
      w->style = static_cast<DWORD>(v);
      return old;
    case GWL_EXSTYLE:
      w->exStyle = static_cast<DWORD>(v);
      return old;
  }
  // Only a dialog has the rest (WindowLong said so).
  w->msgResult = v;
  return old;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  if (!lpRect) return FALSE;
  if (hWnd == kDesktop) {
    *lpRect = RECT{0, 0, sim::ScreenWidth(), sim::ScreenHeight()};
    return TRUE;
  }
  Window* w = FindOrFail(hWnd);
  if (!w) return FALSE;
  *lpRect = sim::ClientRectOf(*w);
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  if (!lpRect) return FALSE;
  if (hWnd == kDesktop) {
    *lpRect = RECT{0, 0, sim::ScreenWidth(), sim::ScreenHeight()};
    return TRUE;
  }
  Window* w = FindOrFail(hWnd);
  if (!w) return FALSE;
  RECT r = w->rect;
  if (Window* p = Find(w->parent)) {
    const POINT o = sim::ClientOrigin(*p);
    r.left += o.x;
    r.right += o.x;
    r.top += o.y;
    r.bottom += o.y;
  }
  *lpRect = r;
  return TRUE;
}

// The move comes first because the size is measured from the new corner. A window at 10,10 to
// 110,60 placed at 200,100 with size 50x20 becomes 200,100 to 300,150, then 200,100 to 250,120.
// Negative sizes count as zero.
void sim::PlaceWindow(Window* w, int X, int Y, int cx, int cy, UINT uFlags) {
  if (!(uFlags & SWP_NOMOVE)) {
    const LONG width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    w->rect = RECT{X, Y, X + width, Y + height};
  }
  if (!(uFlags & SWP_NOSIZE)) {
    w->rect.right = w->rect.left + (cx > 0 ? cx : 0);
    w->rect.bottom = w->rect.top + (cy > 0 ? cy : 0);
  }
  // SWP_SHOWWINDOW/SWP_HIDEWINDOW change visibility without WM_SHOWWINDOW.
  if (uFlags & SWP_SHOWWINDOW) {
    if (!(w->style & WS_VISIBLE)) {
      w->style |= WS_VISIBLE;
      InvalidateRect(w->handle, nullptr, TRUE);
    }
  } else if (uFlags & SWP_HIDEWINDOW) {
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    sim::ForgetFocusIn(w->handle);
  }
}

// Windows refuses a move when a hook vetoes it (WH_CBT), which a fault stands for.
BOOL SetWindowPos(HWND hWnd, HWND, int X, int Y, int cx, int cy, UINT uFlags) {
  Window* w = FindOrFail(hWnd);
  if (!w || SimFaultHit("SetWindowPos", nullptr)) return FALSE;
  sim::PlaceWindow(w, X, Y, cx, cy, uFlags);
  return TRUE;
}

int GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN:
      return sim::ScreenWidth();
    case SM_CYSCREEN:
      return sim::ScreenHeight();
    // The caption and dialog frame figures must stay equal to those in FrameOf, or sizes computed
    // from the metrics will not match the client areas.
    case SM_CYCAPTION:
      return 19;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
  }
  return 0;
}

BOOL SystemParametersInfoA(UINT uiAction, UINT, PVOID pvParam, UINT) {
  if (SimFaultHit("SystemParametersInfoA", nullptr)) return FALSE;
  if (uiAction == SPI_GETWORKAREA && pvParam) {
    *static_cast<RECT*>(pvParam) = sim::WorkArea();
    return TRUE;
  }
  if (uiAction == SPI_SETWORKAREA) {
    if (pvParam)
      sim::SetWorkArea(*static_cast<const RECT*>(pvParam));
    else
      sim::SetWorkArea(RECT{0, 0, sim::ScreenWidth(), sim::ScreenHeight()});
    return TRUE;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
  Window* w = FindOrFail(hDlg);
  if (!w || !w->isDialog || !lpRect) return FALSE;
  // Horizontal units are quarters of baseX, vertical ones eighths of baseY, and MulDiv rounds to
  // nearest. With baseX 6 and baseY 13, a left of 7 becomes 11 and a top of 14 becomes 23.
  lpRect->left = MulDiv(lpRect->left, w->baseX, 4);
  lpRect->right = MulDiv(lpRect->right, w->baseX, 4);
  lpRect->top = MulDiv(lpRect->top, w->baseY, 8);
  lpRect->bottom = MulDiv(lpRect->bottom, w->baseY, 8);
  return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL) {
  if (!hWnd) return TRUE;  // all windows; nothing here keeps pixels
  Window* w = FindOrFail(hWnd);
  if (!w) return FALSE;
  w->needsPaint = true;
  return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
  Window* w = FindOrFail(hWnd);
  if (!w) return FALSE;
  // The flag is not cleared here; it stays set until Validate runs. A hidden window keeps it too,
  // and gets no WM_PAINT from this call.
  if (w->needsPaint && sim::VisibleChain(hWnd)) SendMessageA(hWnd, WM_PAINT, 0, 0);
  return TRUE;
}

// --- control API ------------------------------------------------------

void SimSetClientSize(HWND hwnd, int width, int height) {
  Window* w = Find(hwnd);
  if (!w) return;
  // The reverse of ClientRectOf, with the top left corner kept: a 294x175 client area in a
  // captioned window makes the window 300x200.
  const RECT f = sim::FrameOf(w->style, w->exStyle);
  w->rect.right = w->rect.left + f.left + width + f.right;
  w->rect.bottom = w->rect.top + f.top + height + f.bottom;
}
