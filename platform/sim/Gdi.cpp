// GDI of the stand-in: device contexts, fonts, bitmaps and icons as records
// that can be counted and read back. Nothing is drawn.
#include <cstring>
#include <map>

#include "platform/sim/ControlWindows.h"
#include "platform/sim/Faults.h"
#include "platform/sim/GdiObjects.h"
#include "platform/sim/WindowParts.h"
#include "platform/sim/WindowTable.h"

namespace {

enum class Kind { Font, Bitmap };

// One record serves both kinds: font has meaning only for Kind::Font, width and height only for
// Kind::Bitmap, so readers check kind before they use either.
struct Object {
  Kind kind = Kind::Font;
  LOGFONTA font{};
  int width = 0, height = 0;
  bool internal = false;  // the dialog manager's template fonts
};

// The paint flag decides which call may end the DC: ReleaseDC refuses one made by BeginPaint, and
// EndPaint refuses one made by GetDC.
struct Dc {
  HWND hwnd = nullptr;
  bool paint = false;
};

struct Gdi {
  std::map<uintptr_t, Object> objects;
  std::map<uintptr_t, Dc> dcs;
  std::map<uintptr_t, SimIconInfo> icons;
  int dpi = 96;
  // The two tallies leave out internal fonts on both sides, so their difference is the number of
  // fonts from CreateFontA still alive.
  int fontsCreated = 0;
  int fontsDeleted = 0;
  std::vector<SimPaintRecord> paints;
  std::vector<SimDrawIconRecord> drawIcons;
};

Gdi& G() {
  static Gdi g;
  return g;
}

// Kept across resets, so that a handle of an earlier test stays invalid.
uintptr_t g_nextObject = 0x40000000;
// Each sort of handle counts up from its own base in steps of four. A DC handed to DeleteObject
// therefore finds no object by chance, as it could if the three counters shared a base.
uintptr_t g_nextDc = 0x50000000;
uintptr_t g_nextIcon = 0x60000000;

uintptr_t Key(const void* h) { return reinterpret_cast<uintptr_t>(h); }

// The pointer leads into the map. Adding other objects does not move it, but it dies when this
// object is erased or ResetGdi runs.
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

HDC NewDc(HWND hwnd, bool paint) {
  const uintptr_t key = g_nextDc;
  g_nextDc += 4;
  G().dcs[key] = Dc{hwnd, paint};
  return reinterpret_cast<HDC>(key);
}

HFONT NewFont(const LOGFONTA& lf, bool internal) {
  Object o;
  o.kind = Kind::Font;
  o.font = lf;
  // A LOGFONTA passed to CreateInternalFont may fill the whole array, so the last byte is forced
  // to zero to keep the name a terminated string.
  o.font.lfFaceName[LF_FACESIZE - 1] = '\0';
  o.internal = internal;
  if (!internal) G().fontsCreated++;
  return static_cast<HFONT>(AddObject(o));
}

}  // namespace

namespace sim {

HFONT CreateInternalFont(const LOGFONTA& lf) { return NewFont(lf, true); }

// Does nothing for null, an unknown handle or a font from CreateFontA, so the font tallies cannot
// be upset from here.
void DeleteInternalFont(HFONT font) {
  Object* o = FindObject(font);
  if (o && o->internal) G().objects.erase(Key(font));
}

int LogPixelsY() { return G().dpi; }

HBITMAP NewBitmap(int width, int height) {
  Object o;
  o.kind = Kind::Bitmap;
  o.width = width;
  o.height = height;
  return static_cast<HBITMAP>(AddObject(o));
}

// On false the two outputs are left as they were.
bool BitmapSize(HANDLE bitmap, int* width, int* height) {
  Object* o = FindObject(bitmap);
  if (!o || o->kind != Kind::Bitmap) return false;
  *width = o->width;
  *height = o->height;
  return true;
}

HICON NewIcon(int resourceId, int width, int height, int bitsPerPixel) {
  const uintptr_t key = g_nextIcon;
  g_nextIcon += 4;
  G().icons[key] = SimIconInfo{resourceId, width, height, bitsPerPixel};
  return reinterpret_cast<HICON>(key);
}

// Replaces all records and tallies at once and puts the dpi back to 96. The handle counters lie
// outside Gdi and run on.
void ResetGdi() { G() = Gdi{}; }

}  // namespace sim

HDC GetDC(HWND hWnd) {
  if (SimFaultHit("GetDC", nullptr)) return nullptr;
  if (hWnd && !sim::FindOrFail(hWnd)) return nullptr;
  return NewDc(hWnd, false);
}

int ReleaseDC(HWND hWnd, HDC hDC) {
  Dc* dc = FindDc(hDC);
  // The window is not looked at: the DC alone says what is given back.
  (void)hWnd;
  // A refused DC stays in the table and goes on counting in SimOpenDCs.
  if (!dc || dc->paint) return 0;
  G().dcs.erase(Key(hDC));
  return 1;
}

int GetDeviceCaps(HDC hdc, int index) {
  if (!FindDc(hdc)) return 0;
  // Both axes share one dpi value; any other index gives 0, the same answer as an unknown DC.
  return index == LOGPIXELSX || index == LOGPIXELSY ? G().dpi : 0;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  sim::Window* w = sim::FindOrFail(hWnd);
  if (!w || !lpPaint) return nullptr;
  // Read before Validate, so that it tells of the window as it was when painting began.
  const bool erase = w->needsPaint;
  HDC hdc = NewDc(hWnd, true);
  std::memset(lpPaint, 0, sizeof(*lpPaint));
  lpPaint->hdc = hdc;
  // The whole client area is reported as the part to paint, whatever was invalidated. It has to
  // follow the memset, which would wipe it.
  GetClientRect(hWnd, &lpPaint->rcPaint);
  G().paints.push_back(SimPaintRecord{hWnd, hdc, IsIconic(hWnd) != FALSE});
  // This is the last use of w: the window procedure called below for the erase can run any code,
  // even code that destroys the window.
  sim::Validate(*w);
  // The background is erased first, as BeginPaint does for an update that
  // asks for it; fErase tells whether that is still to do.
  lpPaint->fErase =
      erase ? !SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) : FALSE;
  return hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
  if (!lpPaint) return FALSE;
  Dc* dc = FindDc(lpPaint->hdc);
  // The DC must come from BeginPaint for this same window; otherwise it stays open and still
  // counts in SimOpenDCs.
  if (!dc || !dc->paint || dc->hwnd != hWnd) return FALSE;
  G().dcs.erase(Key(lpPaint->hdc));
  return TRUE;
}

HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                  DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                  DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily,
                  LPCSTR pszFaceName) {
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
  // lf starts zeroed and at most LF_FACESIZE - 1 characters are copied, so a longer name is cut
  // short but still ends in a zero.
  if (pszFaceName) std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
  return NewFont(lf, false);
}

BOOL DeleteObject(HGDIOBJ ho) {
  Object* o = FindObject(ho);
  if (!o) return FALSE;
  // Counted only for fonts that NewFont counted. Deleting an internal font removes it too, but
  // must not make SimLiveFonts come out too low.
  if (o->kind == Kind::Font && !o->internal) G().fontsDeleted++;
  G().objects.erase(Key(ho));
  return TRUE;
}

// Answers for fonts only. A null buffer asks for the size needed, and one too small for a LOGFONTA
// gets 0 and no partial copy.
int GetObjectA(HGDIOBJ h, int c, LPVOID pv) {
  Object* o = FindObject(h);
  if (!o || o->kind != Kind::Font) return 0;
  if (!pv) return static_cast<int>(sizeof(LOGFONTA));
  if (c < static_cast<int>(sizeof(LOGFONTA))) return 0;
  std::memcpy(pv, &o->font, sizeof(LOGFONTA));
  return static_cast<int>(sizeof(LOGFONTA));
}

BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
  Dc* dc = FindDc(hDC);
  if (!dc || !G().icons.count(Key(hIcon))) return FALSE;
  // The window is copied from the DC, so the record can still be read after the DC has been
  // released.
  G().drawIcons.push_back(SimDrawIconRecord{hDC, dc->hwnd, X, Y, hIcon});
  return TRUE;
}

// --- control API -------------------------------------------------------

void SimSetLogPixelsY(int dpi) { G().dpi = dpi; }
// Counts DCs from GetDC and BeginPaint alike; a balanced program brings it back to 0.
int SimOpenDCs() { return static_cast<int>(G().dcs.size()); }
int SimLiveFonts() { return G().fontsCreated - G().fontsDeleted; }

const std::vector<SimPaintRecord>& SimPaintRecords() { return G().paints; }
const std::vector<SimDrawIconRecord>& SimDrawIconRecords() { return G().drawIcons; }

// A null out only asks whether the icon exists.
bool SimGetIconInfo(HICON icon, SimIconInfo* out) {
  auto it = G().icons.find(Key(icon));
  if (it == G().icons.end()) return false;
  if (out) *out = it->second;
  return true;
}
