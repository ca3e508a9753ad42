// Dialogs made from the compiled templates of data/windows_test.rc: what the
// program's pages rely on when they are created.
#include <algorithm>
#include <string>

#include "WindowFixture.h"

namespace {

using contract::Log;
using contract::WindowTest;

std::string ClassOf(HWND h) {
  char cls[64] = "";
  GetClassNameA(h, cls, sizeof cls);
  return cls;
}

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }
DWORD ExStyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_EXSTYLE)); }

LOGFONTA FontOf(HWND h) {
  LOGFONTA lf{};
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0));
  if (!font || GetObjectA(font, sizeof lf, &lf) != sizeof lf) lf = LOGFONTA{};
  return lf;
}

// A template rectangle x, y, cx, cy in the dialog's own pixels, as the
// dialog manager places a control: origin and size each mapped on its own.
RECT DialogUnits(HWND dlg, int x, int y, int cx, int cy) {
  RECT origin{x, y, 0, 0}, size{0, 0, cx, cy};
  MapDialogRect(dlg, &origin);
  MapDialogRect(dlg, &size);
  return RECT{origin.left, origin.top, origin.left + size.right, origin.top + size.bottom};
}

struct ControlCase {
  int templateId;
  int id;
  const char* cls;
  const char* text;
  bool enabled;
  DWORD typeBits;  // style & 0xF
};

TEST_F(WindowTest, ControlsComeFromTheTemplateWithTheirIdsTextsAndStates) {
  HWND ex = Create(200);
  HWND plain = Create(201);
  ASSERT_TRUE(ex && plain);
  const ControlCase cases[] = {
      // The last default push button of a template is the default one, and
      // an earlier one loses the default look.
      {200, IDOK, "Button", "Next >", true, BS_PUSHBUTTON},
      {200, IDCANCEL, "Button", "Cancel", true, BS_PUSHBUTTON},
      {200, 1000, "Button", "< Back", false, BS_DEFPUSHBUTTON},
      {200, 1001, "Static", "Title text", true, SS_LEFT},
      {201, 1001, "Static", "Done title", true, SS_LEFT},
      {201, IDOK, "Button", "Finish", true, BS_DEFPUSHBUTTON},
      {201, IDCANCEL, "Button", "Cancel", false, BS_PUSHBUTTON},
      {201, 1002, "Button", "< Back", true, BS_PUSHBUTTON},
  };
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.templateId) + "/" + std::to_string(c.id));
    HWND dlg = c.templateId == 200 ? ex : plain;
    HWND ctl = GetDlgItem(dlg, c.id);
    ASSERT_NE(ctl, nullptr);
    EXPECT_EQ(ClassOf(ctl), c.cls);
    EXPECT_EQ(desktop::Text(ctl), c.text);
    EXPECT_EQ(IsWindowEnabled(ctl) != FALSE, c.enabled);
    EXPECT_EQ(GetParent(ctl), dlg);
    EXPECT_EQ(StyleOf(ctl) & 0xF, c.typeBits);
    EXPECT_TRUE(StyleOf(ctl) & WS_CHILD);
  }
  EXPECT_EQ(GetDlgItem(ex, 4242), nullptr);
  EXPECT_EQ(SendMessageA(ex, DM_GETDEFID, 0, 0), MAKELONG(1000, DC_HASDEFID));
  EXPECT_EQ(SendMessageA(plain, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
}

TEST_F(WindowTest, CaptionStylesAndTheDialogFont) {
  HWND ex = Create(200);
  HWND plain = Create(201);
  EXPECT_EQ(desktop::Text(ex), "Ex Page");
  EXPECT_EQ(desktop::Text(plain), "Plain Page");
  EXPECT_EQ(ClassOf(ex), "#32770");
  const DWORD pageBits = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  EXPECT_EQ(StyleOf(ex) & (pageBits | WS_VISIBLE), pageBits | WS_VISIBLE);
  EXPECT_EQ(StyleOf(plain) & (pageBits | WS_VISIBLE), pageBits);
  EXPECT_TRUE(ExStyleOf(ex) & WS_EX_APPWINDOW);

  // Every control and the dialog itself got the template font.
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(ex, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  for (int id : {IDOK, IDCANCEL, 1000, 1001})
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(GetDlgItem(ex, id), WM_GETFONT, 0, 0)), font);
  const int dpi = desktop::Dpi(ex);
  const LOGFONTA lf = FontOf(ex);
  EXPECT_EQ(lf.lfHeight, -MulDiv(10, dpi, 72));
  EXPECT_EQ(lf.lfWeight, 0);
  EXPECT_EQ(lf.lfItalic, 0);
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
  EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
  // The dialog manager made that font and deletes it with the dialog.
  DestroyWindow(ex);
  LOGFONTA gone{};
  EXPECT_EQ(GetObjectA(font, sizeof gone, &gone), 0);
}

TEST_F(WindowTest, ExtendedFontFieldsAndItemExStylesAreReadFromTheirOwnPlaces) {
  // DIALOGEX has weight, italic and charset after the point size, and puts
  // an item's help id and extended style before its style.
  HWND ex = Create(203);
  ASSERT_NE(ex, nullptr);
  const int dpi = desktop::Dpi(ex);
  const LOGFONTA lf = FontOf(ex);
  EXPECT_EQ(lf.lfHeight, -MulDiv(9, dpi, 72));
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  // The template's character set, as Windows documents; Wine always makes
  // the font with DEFAULT_CHARSET (docs/platform-differences.md).
  EXPECT_EQ(lf.lfCharSet, OnWine() ? DEFAULT_CHARSET : ANSI_CHARSET);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  HWND fields = GetDlgItem(ex, 1003);
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(desktop::Text(fields), "Fields");
  EXPECT_TRUE(ExStyleOf(fields) & WS_EX_CLIENTEDGE);
  EXPECT_EQ(StyleOf(fields) & 0xFFFF, static_cast<DWORD>(SS_LEFT));
}

TEST_F(WindowTest, FontAndInitDialogArriveDuringCreationAndWsVisibleShowsAfterwards) {
  HWND ex = Create(200);
  ASSERT_NE(ex, nullptr);
  size_t setFont = Log().size(), init = Log().size();
  for (size_t i = 0; i < Log().size(); ++i) {
    if (Log()[i].message == WM_SETFONT && setFont == Log().size()) setFont = i;
    if (Log()[i].message == WM_INITDIALOG) init = i;
  }
  ASSERT_LT(init, Log().size());
  EXPECT_LT(setFont, init);
  EXPECT_FALSE(Log()[init].visible);  // shown only once WM_INITDIALOG has returned
  EXPECT_EQ(reinterpret_cast<HWND>(Log()[init].wParam), GetDlgItem(ex, IDOK));
  EXPECT_TRUE(IsWindowVisible(ex));
  EXPECT_EQ(GetFocus(), GetDlgItem(ex, IDOK));  // the first tab stop

  HWND plain = Create(201);
  EXPECT_FALSE(IsWindowVisible(plain));  // no WS_VISIBLE: created hidden
  EXPECT_EQ(desktop::VisibleDialogs(), std::vector<HWND>{ex});
  // Shown later, it has the focus on its first tab stop.
  ShowWindow(plain, SW_SHOW);
  EXPECT_EQ(GetFocus(), GetDlgItem(plain, IDOK));
}

TEST_F(WindowTest, OwnerIsTheParentsTopLevelWindow) {
  HWND main = Create(200);
  HWND owned = Create(201, main);
  HWND viaControl = Create(201, GetDlgItem(main, IDOK));
  HWND unowned = Create(201);
  EXPECT_EQ(desktop::Owner(owned), main);
  EXPECT_EQ(desktop::Owner(viaControl), main);
  EXPECT_EQ(desktop::Owner(unowned), nullptr);
  std::vector<HWND> all = desktop::Dialogs();
  std::sort(all.begin(), all.end());
  std::vector<HWND> made{main, owned, viaControl, unowned};
  std::sort(made.begin(), made.end());
  EXPECT_EQ(all, made);
}

// Sizes as the platform derives them: dialog units from the template's
// font (MapDialogRect), the frame from the system metrics.
TEST_F(WindowTest, SizesComeFromDialogUnitsAndTheSystemMetrics) {
  for (int id : {200, 201}) {
    SCOPED_TRACE(id);
    HWND dlg = Create(id);
    const RECT size = DialogUnits(dlg, 0, 0, 239, 134);
    RECT client{}, window{};
    GetClientRect(dlg, &client);
    GetWindowRect(dlg, &window);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    EXPECT_GT(size.right, 239);  // dialog units are not pixels
    const int frameX = GetSystemMetrics(SM_CXDLGFRAME);
    const int frameY = GetSystemMetrics(SM_CYDLGFRAME);
    EXPECT_EQ(window.right - window.left, size.right + 2 * frameX);
    EXPECT_EQ(window.bottom - window.top,
              size.bottom + GetSystemMetrics(SM_CYCAPTION) + 2 * frameY);
    // A control's window rectangle: the dialog's client origin plus its
    // template rectangle.
    const RECT ok =
        id == 200 ? DialogUnits(dlg, 139, 116, 43, 11) : DialogUnits(dlg, 139, 115, 43, 11);
    RECT okWindow{};
    GetWindowRect(GetDlgItem(dlg, IDOK), &okWindow);
    EXPECT_EQ(okWindow.left, window.left + frameX + ok.left);
    EXPECT_EQ(okWindow.top, window.top + frameY + GetSystemMetrics(SM_CYCAPTION) + ok.top);
    EXPECT_EQ(okWindow.right - okWindow.left, ok.right - ok.left);
    DestroyWindow(dlg);
  }
}

TEST_F(WindowTest, BitmapStaticTakesThePictureSizeUnlessRealSizeImage) {
  HWND ex = Create(200);
  HWND plain = Create(201);
  HWND exPicture = nullptr, plainPicture = nullptr;
  for (HWND c = GetWindow(ex, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if ((StyleOf(c) & SS_TYPEMASK) == SS_BITMAP) exPicture = c;
  for (HWND c = GetWindow(plain, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if ((StyleOf(c) & SS_TYPEMASK) == SS_BITMAP) plainPicture = c;
  ASSERT_TRUE(exPicture && plainPicture);
  EXPECT_NE(SendMessageA(exPicture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  EXPECT_NE(SendMessageA(plainPicture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  // side.bmp is 13 x 21.
  RECT r{};
  GetClientRect(exPicture, &r);
  EXPECT_EQ(r.right, 13);
  EXPECT_EQ(r.bottom, 21);
  // SS_REALSIZEIMAGE keeps the template rectangle, as Windows documents;
  // Wine sizes it to the picture too (docs/platform-differences.md).
  GetClientRect(plainPicture, &r);
  const RECT kept = OnWine() ? RECT{0, 0, 13, 21} : DialogUnits(plain, 1, 3, 74, 112);
  EXPECT_EQ(r.right, kept.right - kept.left);
  EXPECT_EQ(r.bottom, kept.bottom - kept.top);
}

TEST_F(WindowTest, APageMovedStaysWhereItWasAndTheOthersDoNotFollow) {
  HWND a = Create(201);
  HWND b = Create(201);
  RECT before{};
  GetWindowRect(b, &before);
  ASSERT_TRUE(SetWindowPos(a, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  ShowWindow(a, SW_SHOW);
  ShowWindow(a, SW_HIDE);
  ShowWindow(a, SW_SHOW);
  RECT r{};
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 200);
  RECT rb{};
  GetWindowRect(b, &rb);
  EXPECT_EQ(rb.left, before.left);
  EXPECT_EQ(rb.top, before.top);
}

INT_PTR CALLBACK DestroysItself(HWND h, UINT m, WPARAM, LPARAM) {
  if (m == WM_INITDIALOG) {
    DestroyWindow(h);
    return TRUE;
  }
  return FALSE;
}

TEST_F(WindowTest, ADialogThatGoesDuringItsInitialisationIsNoDialog) {
  // Its handle still comes back, and names no window.
  HWND gone = Create(200, nullptr, DestroysItself);
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_EQ(desktop::WindowCount(), 0);
  EXPECT_EQ(Create(999), nullptr);  // no such template
}

}  // namespace
