// GDI of the stand-in: device contexts, fonts, bitmaps and icons as records
// that can be counted and read back. Nothing is drawn.
#include <cstring>
#include <map>

#include "platform/sim/ControlWindows.h"
#include "platform/sim/Faults.h"
#include "platform/sim/WindowTable.h"

using sim::Find;

namespace {

enum class Kind { Font, Bitmap, Brush };

struct Object {
  Kind kind = Kind::Font;
  LOGFONTA font{};
  int width = 0, height = 0, bpp = 0;
  bool stock = false;
  bool internal = false;  // the dialog manager's template fonts
  int selected = 0;       // DCs it is selected into
};

struct Dc {
  HWND hwnd = nullptr;
  bool paint = false;
  HGDIOBJ font = nullptr;
};

struct Gdi {
  std::map<uintptr_t, Object> objects;
  std::map<uintptr_t, Dc> dcs;
  std::map<uintptr_t, SimIconInfo> icons;
  int dpi = 96;
  int fontsCreated = 0;
  int fontsDeleted = 0;
  int dcsTaken = 0;
  std::vector<SimPaintRecord> paints;
  std::vector<SimDrawIconRecord> drawIcons;
};

Gdi& G() {
  static Gdi g;
  return g;
}

// Kept across resets, so that a handle of an earlier test stays invalid.
uintptr_t g_nextObject = 0x40000000;
uintptr_t g_nextDc = 0x50000000;
uintptr_t g_nextIcon = 0x60000000;

uintptr_t Key(const void* h) { return reinterpret_cast<uintptr_t>(h); }

Object* FindObject(HGDIOBJ h) {
  auto it = G().objects.find(Key(h));
  return it == G().objects.end() ? nullptr : &it->second;
}

Dc* FindDc(HDC h) {
  auto it = G().dcs.find(Key(h));
  return it == G().dcs.end() ? nullptr : &it->second;
}

HGDIOBJ AddObject(const Object& o) {
  const uintptr_t key = g_nextObject;
  g_nextObject += 4;
  G().objects[key] = o;
  return reinterpret_cast<HGDIOBJ>(key);
}

LOGFONTA MakeLogFont(int height, int weight, BYTE charset, BYTE pitch, const char* face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = charset;
  lf.lfPitchAndFamily = pitch;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// Stock objects live at fixed handles for the whole run; deleting one does
// nothing, as on Windows.
HGDIOBJ Stock(int i) {
  const uintptr_t key = 0x4F000000 + static_cast<uintptr_t>(i) * 4;
  auto it = G().objects.find(key);
  if (it != G().objects.end()) return reinterpret_cast<HGDIOBJ>(key);
  Object o;
  o.stock = true;
  if (i >= OEM_FIXED_FONT && i <= DEFAULT_GUI_FONT && i != 15) {
    o.kind = Kind::Font;
    switch (i) {
      case DEFAULT_GUI_FONT:
        o.font = MakeLogFont(-11, FW_NORMAL, DEFAULT_CHARSET, VARIABLE_PITCH | FF_SWISS,
                             "MS Shell Dlg");
        break;
      case ANSI_VAR_FONT:
        o.font = MakeLogFont(12, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        break;
      case ANSI_FIXED_FONT:
      case OEM_FIXED_FONT:
      case SYSTEM_FIXED_FONT:
        o.font = MakeLogFont(12, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier");
        break;
      default:
        o.font = MakeLogFont(16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System");
    }
  } else if (i >= WHITE_BRUSH && i <= NULL_BRUSH) {
    o.kind = Kind::Brush;
  } else {
    return nullptr;
  }
  G().objects[key] = o;
  return reinterpret_cast<HGDIOBJ>(key);
}

HDC NewDc(HWND hwnd, bool paint) {
  const uintptr_t key = g_nextDc;
  g_nextDc += 4;
  Dc dc;
  dc.hwnd = hwnd;
  dc.paint = paint;
  dc.font = Stock(SYSTEM_FONT);
  G().objects[Key(dc.font)].selected++;
  G().dcs[key] = dc;
  return reinterpret_cast<HDC>(key);
}

void DropDc(HDC hdc) {
  Dc* dc = FindDc(hdc);
  if (!dc) return;
  if (Object* f = FindObject(dc->font)) f->selected--;
  G().dcs.erase(Key(hdc));
}

HFONT NewFont(const LOGFONTA& lf, bool internal) {
  Object o;
  o.kind = Kind::Font;
  o.font = lf;
  o.font.lfFaceName[LF_FACESIZE - 1] = '\0';
  o.internal = internal;
  if (!internal) G().fontsCreated++;
  return static_cast<HFONT>(AddObject(o));
}

}  // namespace

namespace sim {

HFONT CreateInternalFont(const LOGFONTA& lf) { return NewFont(lf, true); }

void DeleteInternalFont(HFONT font) {
  Object* o = FindObject(font);
  if (o && o->internal) G().objects.erase(Key(font));
}

int LogPixelsY() { return G().dpi; }

HBITMAP NewBitmap(int width, int height, int bitsPerPixel) {
  Object o;
  o.kind = Kind::Bitmap;
  o.width = width;
  o.height = height;
  o.bpp = bitsPerPixel;
  return static_cast<HBITMAP>(AddObject(o));
}

HICON NewIcon(int resourceId, int width, int height, int bitsPerPixel) {
  const uintptr_t key = g_nextIcon;
  g_nextIcon += 4;
  G().icons[key] = SimIconInfo{resourceId, width, height, bitsPerPixel};
  return reinterpret_cast<HICON>(key);
}

void ResetGdi() { G() = Gdi{}; }

}  // namespace sim

HDC GetDC(HWND hWnd) {
  if (SimFaultHit("GetDC", nullptr)) return nullptr;
  if (hWnd && !sim::FindOrFail(hWnd)) return nullptr;
  G().dcsTaken++;
  return NewDc(hWnd, false);
}

int ReleaseDC(HWND hWnd, HDC hDC) {
  Dc* dc = FindDc(hDC);
  if (!dc || dc->paint || dc->hwnd != hWnd) return 0;  // not a DC that GetDC gave for it
  DropDc(hDC);
  return 1;
}

int GetDeviceCaps(HDC hdc, int index) {
  if (!FindDc(hdc)) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return G().dpi;
    case HORZRES:
      return sim::ScreenWidth();
    case VERTRES:
      return sim::ScreenHeight();
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
  }
  return 0;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  sim::Window* w = sim::FindOrFail(hWnd);
  if (!w || !lpPaint) return nullptr;
  const bool erase = w->needsPaint;
  HDC hdc = NewDc(hWnd, true);
  std::memset(lpPaint, 0, sizeof(*lpPaint));
  lpPaint->hdc = hdc;
  GetClientRect(hWnd, &lpPaint->rcPaint);
  G().paints.push_back(SimPaintRecord{hWnd, hdc, IsIconic(hWnd) != FALSE});
  ValidateRect(hWnd, nullptr);
  // The background is erased first, as BeginPaint does for an update that
  // asks for it; fErase tells whether that is still to do.
  lpPaint->fErase = erase ? !SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0)
                          : FALSE;
  return hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
  if (!lpPaint) return FALSE;
  Dc* dc = FindDc(lpPaint->hdc);
  if (!dc || !dc->paint || dc->hwnd != hWnd) return FALSE;
  DropDc(lpPaint->hdc);
  return TRUE;
}

HWND WindowFromDC(HDC hDC) {
  Dc* dc = FindDc(hDC);
  return dc ? dc->hwnd : nullptr;
}

HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                  DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                  DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                  DWORD iPitchAndFamily, LPCSTR pszFaceName) {
  if (SimFaultHit("CreateFontA", pszFaceName)) return nullptr;
  LOGFONTA lf{};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  lf.lfItalic = static_cast<BYTE>(bItalic);
  lf.lfUnderline = static_cast<BYTE>(bUnderline);
  lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut);
  lf.lfCharSet = static_cast<BYTE>(iCharSet);
  lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
  lf.lfQuality = static_cast<BYTE>(iQuality);
  lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
  if (pszFaceName) std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
  return NewFont(lf, false);
}

HFONT CreateFontIndirectA(const LOGFONTA* lplf) {
  if (!lplf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (SimFaultHit("CreateFontIndirectA", lplf->lfFaceName)) return nullptr;
  return NewFont(*lplf, false);
}

HGDIOBJ GetStockObject(int i) { return Stock(i); }

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  Dc* dc = FindDc(hdc);
  Object* o = FindObject(h);
  if (!dc || !o) return nullptr;
  if (o->kind != Kind::Font) return Stock(NULL_BRUSH);  // only fonts are tracked per DC
  HGDIOBJ old = dc->font;
  if (Object* prev = FindObject(old)) prev->selected--;
  o->selected++;
  dc->font = h;
  return old;
}

BOOL DeleteObject(HGDIOBJ ho) {
  Object* o = FindObject(ho);
  if (!o) return FALSE;
  if (o->stock) return TRUE;
  if (o->selected > 0) return FALSE;  // still selected into a DC
  if (o->kind == Kind::Font && !o->internal) G().fontsDeleted++;
  G().objects.erase(Key(ho));
  return TRUE;
}

int GetObjectA(HANDLE h, int c, LPVOID pv) {
  Object* o = FindObject(h);
  if (!o || c < 0) return 0;
  if (o->kind == Kind::Font) {
    if (!pv) return sizeof(LOGFONTA);
    const int n = c < static_cast<int>(sizeof(LOGFONTA)) ? c : static_cast<int>(sizeof(LOGFONTA));
    std::memcpy(pv, &o->font, static_cast<size_t>(n));
    return n;
  }
  if (o->kind == Kind::Bitmap) {
    if (!pv) return sizeof(BITMAP);
    BITMAP bm{};
    bm.bmWidth = o->width;
    bm.bmHeight = o->height;
    bm.bmWidthBytes = ((o->width * o->bpp + 15) / 16) * 2;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<WORD>(o->bpp);
    const int n = c < static_cast<int>(sizeof(BITMAP)) ? c : static_cast<int>(sizeof(BITMAP));
    std::memcpy(pv, &bm, static_cast<size_t>(n));
    return n;
  }
  return 0;
}

DWORD GetObjectType(HGDIOBJ h) {
  if (FindDc(static_cast<HDC>(h))) return OBJ_DC;
  Object* o = FindObject(h);
  if (!o) return 0;
  switch (o->kind) {
    case Kind::Font:
      return OBJ_FONT;
    case Kind::Bitmap:
      return OBJ_BITMAP;
    case Kind::Brush:
      return OBJ_BRUSH;
  }
  return 0;
}

BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
  Dc* dc = FindDc(hDC);
  if (!dc || !G().icons.count(Key(hIcon))) return FALSE;
  G().drawIcons.push_back(SimDrawIconRecord{hDC, dc->hwnd, X, Y, hIcon});
  return TRUE;
}

BOOL DestroyIcon(HICON hIcon) {
  // Icons from LoadIcon are shared and stay; destroying one is harmless.
  return G().icons.count(Key(hIcon)) ? TRUE : FALSE;
}

// --- control API -------------------------------------------------------

void SimSetLogPixelsY(int dpi) { G().dpi = dpi; }
int SimOpenDCs() { return static_cast<int>(G().dcs.size()); }
int SimDCsTaken() { return G().dcsTaken; }
int SimFontsCreated() { return G().fontsCreated; }
int SimLiveFonts() { return G().fontsCreated - G().fontsDeleted; }

bool SimFontInfo(HFONT font, LOGFONTA* out) {
  Object* o = FindObject(font);
  if (!o || o->kind != Kind::Font) return false;
  if (out) *out = o->font;
  return true;
}

const std::vector<SimPaintRecord>& SimPaintRecords() { return G().paints; }
const std::vector<SimDrawIconRecord>& SimDrawIconRecords() { return G().drawIcons; }

bool SimGetIconInfo(HICON icon, SimIconInfo* out) {
  auto it = G().icons.find(Key(icon));
  if (it == G().icons.end()) return false;
  if (out) *out = it->second;
  return true;
}
