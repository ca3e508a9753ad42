// GDI records: device contexts, fonts, painting, icons and bitmaps.
#include "WindowFixture.h"

namespace {

using simtest::WindowTest;

TEST_F(WindowTest, DeviceContextsAreCountedAndReportTheChosenDpi) {
  HWND dlg = Create(201);
  struct Case {
    int dpi;
    int height;  // MulDiv(10, -dpi, 72), as the title font takes it
  };
  // MulDiv rounds to the nearest integer instead of truncating: at 120 dpi, 10 * -120 / 72 is
  // -16.67 and gives -17, while at 96 dpi -13.33 gives -13.
  for (const Case c : {Case{96, -13}, Case{120, -17}, Case{144, -20}, Case{72, -10}}) {
    SimSetLogPixelsY(c.dpi);
    HDC dc = GetDC(dlg);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(SimOpenDCs(), 1);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.dpi);
    EXPECT_EQ(MulDiv(10, -GetDeviceCaps(dc, LOGPIXELSY), 72), c.height);
    EXPECT_EQ(ReleaseDC(dlg, dc), 1);
    EXPECT_EQ(ReleaseDC(dlg, dc), 0);  // not twice
  }
  EXPECT_EQ(SimOpenDCs(), 0);
  // A running total, one per loop turn, which releases do not lower. Check it before the next
  // GetDC, which would raise it.
  EXPECT_EQ(SimDCsTaken(), 4);
  // A refused release must leave the context open, so the matching release at the end of this
  // group still returns 1.
  HDC dc = GetDC(dlg);
  EXPECT_EQ(ReleaseDC(GetDlgItem(dlg, IDOK), dc), 0);  // another window's
  EXPECT_EQ(ReleaseDC(dlg, reinterpret_cast<HDC>(0x1234)), 0);
  EXPECT_EQ(GetDeviceCaps(reinterpret_cast<HDC>(0x1234), LOGPIXELSY), 0);
  EXPECT_EQ(ReleaseDC(dlg, dc), 1);
  SimFailCall("GetDC");
  EXPECT_EQ(GetDC(dlg), nullptr);
  EXPECT_EQ(SimOpenDCs(), 0);
}

TEST_F(WindowTest, CreateFontKeepsEveryArgumentAndDeleteObjectCounts) {
  // Width, escapement and orientation get different values, so a mix-up among them shows in the
  // LOGFONTA read back.
  HFONT f = CreateFontA(-13, 1, 2, 3, FW_BOLD, 1, 1, 1, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_CHARACTER_PRECIS | CLIP_STROKE_PRECIS, PROOF_QUALITY,
                        VARIABLE_PITCH | FF_SWISS, "Arial");
  ASSERT_NE(f, nullptr);
  LOGFONTA lf{};
  ASSERT_TRUE(SimFontInfo(f, &lf));
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWidth, 1);
  EXPECT_EQ(lf.lfEscapement, 2);
  EXPECT_EQ(lf.lfOrientation, 3);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(lf.lfCharSet, 0);
  EXPECT_EQ(lf.lfOutPrecision, 0);
  // The two clip flags are 1 and 2, joined to 3.
  EXPECT_EQ(lf.lfClipPrecision, 3);
  EXPECT_EQ(lf.lfQuality, 2);
  // VARIABLE_PITCH is 2 and FF_SWISS is 0x20; both share this one byte.
  EXPECT_EQ(lf.lfPitchAndFamily, 0x22);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(SimFontsCreated(), 1);
  EXPECT_EQ(SimLiveFonts(), 1);

  // Deleted once only.
  EXPECT_TRUE(DeleteObject(f));
  EXPECT_FALSE(DeleteObject(f));
  EXPECT_EQ(SimLiveFonts(), 0);
  // Deleting lowers the live count but not the total ever created.
  EXPECT_EQ(SimFontsCreated(), 1);

  SimFailCall("CreateFontA", "Arial");
  EXPECT_EQ(CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"), nullptr);
  EXPECT_EQ(SimFontsCreated(), 1);
}

TEST_F(WindowTest, SetFontOnAControlKeepsTheHandle) {
  HWND dlg = Create(201);
  HWND title = GetDlgItem(dlg, 1001);
  HFONT f = CreateFontA(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 3, 2, 0x22, "Arial");
  SendMessageA(title, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
  EXPECT_EQ(SimWindowFont(title), f);
  EXPECT_NE(SimWindowFont(GetDlgItem(dlg, IDOK)), f);  // only the one it was sent to
  // The window goes first, because the control still refers to the font. WM_SETFONT does not hand
  // over ownership, so the test deletes the font itself.
  DestroyWindow(dlg);
  DeleteObject(f);
}

// Paints the way a minimized page does: begin, icon, end.
HICON g_icon = nullptr;
INT_PTR CALLBACK PaintsIcon(HWND h, UINT m, WPARAM, LPARAM) {
  if (m == WM_INITDIALOG) return TRUE;
  if (m != WM_PAINT) return FALSE;
  // BeginPaint validates the window and EndPaint gives the context back. Without the pair the
  // window would stay due for painting.
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  // Centres the icon, with the added 1 rounding a positive odd gap up. For a 32-pixel icon, width
  // 36 gives (36 - 32 + 1) / 2 = 2. Width 20 gives -11 / 2 = -5, as integer division drops the
  // fraction towards zero.
  DrawIcon(dc, (r.right - GetSystemMetrics(SM_CXICON) + 1) / 2,
           (r.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2, g_icon);
  EndPaint(h, &ps);
  return TRUE;
}

TEST_F(WindowTest, PaintingIsRecordedWithItsIconsAndClosesItsDc) {
  g_icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(128));
  ASSERT_NE(g_icon, nullptr);
  HWND dlg = Create(201, nullptr, PaintsIcon);
  ShowWindow(dlg, SW_SHOW);
  SimMinimize(dlg);
  struct Case {
    int width;
    int expectedX;
  };
  for (const Case c : {Case{36, 2}, Case{20, -5}}) {
    SimSetClientSize(dlg, c.width, 36);
    // UpdateWindow paints only when something is invalid, so each turn invalidates first; it then
    // sends WM_PAINT directly, with no pump needed.
    ASSERT_TRUE(InvalidateRect(dlg, nullptr, TRUE));
    ASSERT_TRUE(UpdateWindow(dlg));
    ASSERT_FALSE(SimDrawIconRecords().empty());
    const SimDrawIconRecord& d = SimDrawIconRecords().back();
    EXPECT_EQ(d.x, c.expectedX);
    EXPECT_EQ(d.y, 2);
    EXPECT_EQ(d.icon, g_icon);
    EXPECT_EQ(d.hwnd, dlg);
    EXPECT_EQ(d.hdc, SimPaintRecords().back().hdc);
    EXPECT_TRUE(SimPaintRecords().back().iconic);
  }
  EXPECT_EQ(SimOpenDCs(), 0);
  UpdateWindow(dlg);  // nothing left to paint
  // One record for each loop turn; the extra UpdateWindow added none.
  EXPECT_EQ(SimPaintRecords().size(), 2u);
  EXPECT_FALSE(DrawIcon(reinterpret_cast<HDC>(0x99), 0, 0, g_icon));
  PAINTSTRUCT bogus{};
  EXPECT_FALSE(EndPaint(dlg, &bogus));
}

TEST_F(WindowTest, IconsAndBitmapsComeFromTheResources) {
  HINSTANCE inst = GetModuleHandleA(nullptr);
  HICON icon = LoadIconA(inst, MAKEINTRESOURCE(128));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIconA(inst, MAKEINTRESOURCE(128)), icon);  // shared, as LoadIcon's are
  SimIconInfo info{};
  ASSERT_TRUE(SimGetIconInfo(icon, &info));
  EXPECT_EQ(info.width, 32);  // the system's icon size picks the 32 x 32 image
  EXPECT_EQ(info.height, 32);
  EXPECT_EQ(info.resourceId, 1);  // windres numbers the group's images from 1

  EXPECT_EQ(LoadIconA(inst, MAKEINTRESOURCE(127)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  SimFailCall("LoadIconA");
  EXPECT_EQ(LoadIconA(inst, MAKEINTRESOURCE(128)), nullptr);
  // A null instance asks for a system icon. That it loads also shows the injected failure was used
  // up by the call before.
  EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);

  // The raw resource calls.
  EXPECT_NE(FindResourceA(inst, MAKEINTRESOURCE(200), RT_DIALOG), nullptr);
  // "#200" is the string spelling of integer id 200.
  EXPECT_NE(FindResourceA(inst, "#200", RT_DIALOG), nullptr);
  EXPECT_EQ(FindResourceA(inst, MAKEINTRESOURCE(200), RT_VERSION), nullptr);
  // The error tells a missing type from a missing name: icon 127 above failed on its name, here no
  // resource of the type exists.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  SimSetResourceImage(nullptr, 0);  // no image linked into this test
  EXPECT_EQ(FindResourceA(inst, MAKEINTRESOURCE(200), RT_DIALOG), nullptr);
}

TEST_F(WindowTest, ACorruptResourceImageYieldsWhatIsWhole) {
  // Cut the image in the middle of the third entry: the first two stay.
  std::vector<char> cut(image_.begin(), image_.begin() + 0x30 + 0x274 + 0x20 + 10);
  SimSetResourceImage(cut.data(), cut.size());
  // The bitmap lies before the cut and is still found; the dialog does not survive it.
  EXPECT_NE(FindResourceA(nullptr, MAKEINTRESOURCE(129), RT_BITMAP), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(200), RT_DIALOG), nullptr);
  // Any size field read from these bytes is far larger than the 64 available, so the lookup has to
  // check bounds and find nothing.
  std::vector<char> garbage(64, '\xFF');
  SimSetResourceImage(garbage.data(), garbage.size());
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(129), RT_BITMAP), nullptr);
}

}  // namespace
