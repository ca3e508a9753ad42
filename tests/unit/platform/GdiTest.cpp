// Device contexts, fonts, icons and the resources they come from.
#include "WindowFixture.h"

namespace {

using contract::WindowTest;

TEST_F(WindowTest, ADeviceContextTellsTheResolutionAndIsGivenBackOnce) {
  HWND dlg = Create(201);
  HDC dc = GetDC(dlg);
  ASSERT_NE(dc, nullptr);
  // Both axes must report the same resolution, so a font height worked out from the vertical
  // figure suits the horizontal one too.
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  EXPECT_GT(dpi, 0);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), dpi);
  EXPECT_EQ(ReleaseDC(dlg, dc), 1);
  EXPECT_EQ(ReleaseDC(dlg, dc), 0);  // not twice
  // A value that was never a device context is refused with 0 by both calls, just like one already
  // released.
  EXPECT_EQ(ReleaseDC(dlg, reinterpret_cast<HDC>(0x1234)), 0);
  EXPECT_EQ(GetDeviceCaps(reinterpret_cast<HDC>(0x1234), LOGPIXELSY), 0);
}

TEST_F(WindowTest, CreateFontKeepsEveryArgumentAndIsDeletedOnce) {
  // Width, escapement and orientation get the distinct values 1, 2 and 3, so two arguments swapped
  // on the way into LOGFONTA would show up below.
  HFONT f = CreateFontA(-13, 1, 2, 3, FW_BOLD, 1, 1, 1, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_CHARACTER_PRECIS | CLIP_STROKE_PRECIS, PROOF_QUALITY,
                        VARIABLE_PITCH | FF_SWISS, "Arial");
  ASSERT_NE(f, nullptr);
  LOGFONTA lf{};
  // GetObjectA returns the number of bytes it stored, so a full structure means every field read
  // below was filled in.
  ASSERT_EQ(GetObjectA(f, sizeof lf, &lf), static_cast<int>(sizeof lf));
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
  // The two clip flags are 1 and 2, which combine to 3.
  EXPECT_EQ(lf.lfClipPrecision, 3);
  EXPECT_EQ(lf.lfQuality, 2);
  // VARIABLE_PITCH is 2 and FF_SWISS is 0x20; pitch and family share this one byte, giving 0x22.
  EXPECT_EQ(lf.lfPitchAndFamily, 0x22);
  EXPECT_STREQ(lf.lfFaceName, "Arial");

  EXPECT_TRUE(DeleteObject(f));
  EXPECT_EQ(GetObjectA(f, sizeof lf, &lf), 0);  // gone
  EXPECT_FALSE(DeleteObject(f));
}

TEST_F(WindowTest, SetFontOnAControlKeepsTheHandle) {
  HWND dlg = Create(201);
  HWND title = GetDlgItem(dlg, 1001);
  HFONT f = CreateFontA(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 3, 2, 0x22, "Arial");
  SendMessageA(title, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(title, WM_GETFONT, 0, 0)), f);
  // Only the control it was sent to.
  EXPECT_NE(reinterpret_cast<HFONT>(SendMessageA(GetDlgItem(dlg, IDOK), WM_GETFONT, 0, 0)), f);
  // The dialog and its controls must go first, while the font is still alive, or the check below
  // would prove nothing about ownership.
  DestroyWindow(dlg);
  // The control never owned it: the font outlives it.
  LOGFONTA lf{};
  EXPECT_EQ(GetObjectA(f, sizeof lf, &lf), static_cast<int>(sizeof lf));
  // Whoever created the font has to delete it, since WM_SETFONT only lends it to the control.
  DeleteObject(f);
}

TEST_F(WindowTest, IconsAndBitmapsComeFromTheResources) {
  HINSTANCE inst = GetModuleHandleA(nullptr);
  HICON icon = LoadIconA(inst, MAKEINTRESOURCEA(128));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIconA(inst, MAKEINTRESOURCEA(128)), icon);  // shared, as LoadIcon's are
  EXPECT_EQ(LoadIconA(inst, MAKEINTRESOURCEA(127)), nullptr);
  EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);

  EXPECT_NE(FindResourceA(inst, MAKEINTRESOURCEA(200), RT_DIALOG), nullptr);
  EXPECT_NE(FindResourceA(inst, MAKEINTRESOURCEA(129), RT_BITMAP), nullptr);
  // Dialogs exist under other ids, so the lookup gets past the type and fails on the name.
  EXPECT_EQ(FindResourceA(inst, MAKEINTRESOURCEA(202), RT_DIALOG), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // Id 200 exists as a dialog, but the module has no version resources at all, so the error names
  // the type instead.
  EXPECT_EQ(FindResourceA(inst, MAKEINTRESOURCEA(200), RT_VERSION), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

}  // namespace
