// Dialogs made from the compiled templates of data/windows_test.rc.
#include <string>

#include "WindowFixture.h"
#include "platform/sim/DialogTemplate.h"
#include "platform/sim/ResourceData.h"

namespace {

using simtest::Log;
using simtest::WindowTest;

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
      {200, IDOK, "Button", "Next >", true, BS_DEFPUSHBUTTON},
      {200, IDCANCEL, "Button", "Cancel", true, BS_PUSHBUTTON},
      {200, 1000, "Button", "< Back", false, BS_DEFPUSHBUTTON},
      {200, 1001, "Static", "Title text", true, SS_LEFT},
      {201, 1001, "Static", "Done title", true, SS_LEFT},
      {201, IDOK, "Button", "Finish", true, BS_DEFPUSHBUTTON},
      {201, IDCANCEL, "Button", "Cancel", false, BS_PUSHBUTTON},
      {201, 1003, "Edit", "", true, ES_LEFT},
  };
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.templateId) + "/" + std::to_string(c.id));
    HWND dlg = c.templateId == 200 ? ex : plain;
    HWND ctl = GetDlgItem(dlg, c.id);
    ASSERT_NE(ctl, nullptr);
    EXPECT_EQ(SimWindowClass(ctl), c.cls);
    EXPECT_EQ(SimWindowText(ctl), c.text);
    EXPECT_EQ(IsWindowEnabled(ctl) != FALSE, c.enabled);
    EXPECT_EQ(GetAncestor(ctl, GA_PARENT), dlg);
    EXPECT_EQ(SimWindowStyle(ctl) & 0xF, c.typeBits);
    EXPECT_TRUE(SimWindowStyle(ctl) & WS_CHILD);
  }
  // The static with no id: 0xFFFF in a DIALOG template, -1 in DIALOGEX.
  EXPECT_NE(GetDlgItem(plain, -1), nullptr);
  EXPECT_EQ(GetDlgItem(plain, 0xFFFF), nullptr);
  EXPECT_NE(GetDlgItem(ex, -1), nullptr);
  EXPECT_EQ(GetDlgItem(ex, 4242), nullptr);
}

TEST_F(WindowTest, CaptionStylesAndTheDialogFont) {
  HWND ex = Create(200);
  HWND plain = Create(201);
  EXPECT_EQ(SimWindowText(ex), "Ex Page");
  EXPECT_EQ(SimWindowText(plain), "Plain Page");
  EXPECT_EQ(SimWindowStyle(ex), 0x90C800C0u);
  EXPECT_EQ(SimWindowStyle(plain), 0x80C800C0u);
  EXPECT_EQ(SimWindowExStyle(ex) & WS_EX_APPWINDOW, static_cast<DWORD>(WS_EX_APPWINDOW));
  EXPECT_EQ(SimWindowClass(ex), "#32770");

  // Every control and the dialog itself got the template font.
  HFONT font = SimWindowFont(ex);
  ASSERT_NE(font, nullptr);
  for (HWND c : SimChildren(ex)) EXPECT_EQ(SimWindowFont(c), font);
  LOGFONTA lf{};
  ASSERT_TRUE(SimFontInfo(font, &lf));
  EXPECT_EQ(lf.lfHeight, -13);  // 10 points at 96 dpi
  EXPECT_EQ(lf.lfWeight, 0);
  EXPECT_EQ(lf.lfItalic, 0);
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
  EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
  // The dialog manager's font is not one the program made or must delete.
  EXPECT_EQ(SimFontsCreated(), 0);
  EXPECT_EQ(SimLiveFonts(), 0);
  DestroyWindow(ex);
  EXPECT_FALSE(SimFontInfo(font, nullptr));
}

TEST_F(WindowTest, ExtendedFontFieldsAndItemExStylesAreReadFromTheirOwnPlaces) {
  // DIALOGEX has weight, italic and charset after the point size, and puts
  // an item's help id and extended style before its style.
  HWND ex = Create(203);
  ASSERT_NE(ex, nullptr);
  LOGFONTA lf{};
  ASSERT_TRUE(SimFontInfo(SimWindowFont(ex), &lf));
  EXPECT_EQ(lf.lfHeight, -12);  // 9 points at 96 dpi
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  HWND plain = Create(201);
  for (HWND dlg : {ex, plain}) {
    HWND edit = GetDlgItem(dlg, 1003);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(SimWindowClass(edit), "Edit");
    EXPECT_EQ(SimWindowExStyle(edit), static_cast<DWORD>(WS_EX_CLIENTEDGE));
    EXPECT_EQ(SimWindowStyle(edit) & 0xFFFF, static_cast<DWORD>(ES_AUTOHSCROLL));
    EXPECT_TRUE(SimWindowStyle(edit) & WS_TABSTOP);
  }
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
  EXPECT_EQ(SimFocus(), GetDlgItem(ex, IDOK));  // the first tab stop

  HWND plain = Create(201);
  EXPECT_FALSE(IsWindowVisible(plain));         // no WS_VISIBLE: created hidden
  EXPECT_EQ(SimFocus(), GetDlgItem(ex, IDOK));  // a hidden page takes no focus
  EXPECT_EQ(SimVisibleTopLevels(), std::vector<HWND>{ex});
  EXPECT_EQ(SimFindVisibleTopLevel("Ex Page"), ex);
  EXPECT_EQ(SimFindVisibleTopLevel("Plain Page"), nullptr);
  // Shown later, it gets the focus it would have had.
  ShowWindow(plain, SW_SHOW);
  EXPECT_EQ(SimFocus(), GetDlgItem(plain, IDOK));
}

TEST_F(WindowTest, OwnerIsTheParentsTopLevelWindow) {
  HWND main = Create(200);
  HWND owned = Create(201, main);
  HWND viaControl = Create(201, GetDlgItem(main, IDOK));
  HWND unowned = Create(201);
  EXPECT_EQ(SimWindowOwner(owned), main);
  EXPECT_EQ(SimWindowOwner(viaControl), main);
  EXPECT_EQ(SimWindowOwner(unowned), nullptr);
  EXPECT_EQ(SimWindowOwner(GetDlgItem(main, IDOK)), nullptr);
  EXPECT_EQ(SimTopLevelWindows(), (std::vector<HWND>{main, owned, viaControl, unowned}));
}

TEST_F(WindowTest, DialogUnitsFollowTheTemplateFontAndTheDpi) {
  struct Case {
    int dpi;
    LONG clientWidth, clientHeight;
  };
  // em = MulDiv(10, dpi, 72); base units round(0.46 em) x round(1.15 em).
  const Case cases[] = {{96, 359, 251}, {120, 478, 335}, {144, 538, 385}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    SimSetLogPixelsY(c.dpi);
    HWND dlg = Create(201);
    RECT client{}, window{};
    GetClientRect(dlg, &client);
    GetWindowRect(dlg, &window);
    EXPECT_EQ(client.right, c.clientWidth);
    EXPECT_EQ(client.bottom, c.clientHeight);
    // Caption 19 and a dialog frame of 3 around the client area, kept on
    // the screen at its top left corner.
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.right - window.left, c.clientWidth + 6);
    EXPECT_EQ(window.bottom - window.top, c.clientHeight + 25);
    DestroyWindow(dlg);
  }
}

TEST_F(WindowTest, BitmapStaticTakesThePictureSizeUnlessRealSizeImage) {
  HWND ex = Create(200);
  HWND plain = Create(201);
  HWND exPicture = nullptr, plainPicture = nullptr;
  for (HWND c : SimChildren(ex))
    if ((SimWindowStyle(c) & SS_TYPEMASK) == SS_BITMAP) exPicture = c;
  for (HWND c : SimChildren(plain))
    if ((SimWindowStyle(c) & SS_TYPEMASK) == SS_BITMAP) plainPicture = c;
  ASSERT_TRUE(exPicture && plainPicture);
  EXPECT_NE(SimWindowImage(exPicture), nullptr);
  // side.bmp is 13 x 21.
  RECT r{};
  GetClientRect(exPicture, &r);
  EXPECT_EQ(r.right, 13);
  EXPECT_EQ(r.bottom, 21);
  GetClientRect(plainPicture, &r);
  EXPECT_EQ(r.right, MulDiv(74, 6, 4));  // the template rectangle
  EXPECT_EQ(r.bottom, MulDiv(112, 15, 8));
}

TEST_F(WindowTest, CenteredTemplateAndPositionsThatStay) {
  HWND centred = Create(202);
  RECT r{};
  GetWindowRect(centred, &r);
  EXPECT_NEAR((r.left + r.right) / 2, 512, 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, 384, 1);

  HWND a = Create(201);
  HWND b = Create(201);
  ASSERT_TRUE(SetWindowPos(a, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  ShowWindow(a, SW_SHOW);
  ShowWindow(a, SW_HIDE);
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 200);
  RECT rb{};
  GetWindowRect(b, &rb);
  EXPECT_EQ(rb.left, 0);  // moving one page leaves the other where it was
  // A control's window rectangle is on the screen, inside its dialog.
  RECT ok{};
  GetWindowRect(GetDlgItem(a, IDOK), &ok);
  EXPECT_EQ(ok.left, 300 + 3 + MulDiv(139, 6, 4));
  EXPECT_EQ(ok.top, 200 + 22 + MulDiv(115, 15, 8));
}

INT_PTR CALLBACK DestroysItself(HWND h, UINT m, WPARAM, LPARAM) {
  if (m == WM_INITDIALOG) {
    DestroyWindow(h);
    return TRUE;
  }
  return FALSE;
}

TEST_F(WindowTest, CreationFailures) {
  // A dialog that goes during WM_INITDIALOG is no dialog.
  EXPECT_EQ(Create(200, nullptr, DestroysItself), nullptr);
  EXPECT_EQ(SimWindowCount(), 0);
  // An injected failure, matched by the caption.
  SimFailCall("CreateDialogIndirectParamA", "Plain Page");
  EXPECT_EQ(Create(201), nullptr);
  EXPECT_NE(Create(200), nullptr);
  EXPECT_EQ(SimCallCount("CreateDialogIndirectParamA"), 3);  // the refused one too
  // The template as the resource holds it.
  HRSRC res = FindResourceA(nullptr, MAKEINTRESOURCE(201), RT_DIALOG);
  ASSERT_NE(res, nullptr);
  auto* tmpl = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(nullptr, res)));
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(tmpl->cdit, 5);
  EXPECT_NE(CreateDialogIndirectParamA(nullptr, tmpl, nullptr, simtest::RecordingProc, 0), nullptr);
}

TEST_F(WindowTest, TruncatedTemplatesAreRefusedWithoutReadingPastTheEnd) {
  for (int id : {200, 201}) {
    DWORD size = 0;
    const BYTE* bytes =
        static_cast<const BYTE*>(sim::FindResourceData(MAKEINTRESOURCE(id), RT_DIALOG, &size));
    ASSERT_NE(bytes, nullptr);
    sim::DialogTemplate t;
    ASSERT_TRUE(sim::ParseDialogTemplate(bytes, size, &t));
    EXPECT_EQ(t.extended, id == 200);
    // Every shorter prefix, each in a buffer of exactly its size so that
    // the address sanitizer sees any read beyond it. The last item may end
    // in padding, so only prefixes that cut into real fields must fail.
    for (DWORD n = 0; n + 4 < size; ++n) {
      std::vector<BYTE> prefix(bytes, bytes + n);
      sim::DialogTemplate cut;
      EXPECT_FALSE(sim::ParseDialogTemplate(prefix.data(), prefix.size(), &cut)) << n;
    }
  }
}

}  // namespace
