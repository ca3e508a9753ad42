// What only the stand-in can do to its windows: inject failures, change the
// resolution, cut the resource image, and report what would hang or spin on
// Windows. The behaviour each part checks runs on both builds in the files
// one folder up.
#include <gtest/gtest-spi.h>

#include "../WindowFixture.h"
#include "platform/sim/DialogTemplate.h"
#include "platform/sim/ResourceData.h"

// The compiled data/windows_test.rc this program carries.
extern "C" const unsigned char qm_resource_image[];
extern "C" const unsigned int qm_resource_image_size;

namespace {

using contract::WindowTest;

TEST_F(WindowTest, InjectedFailuresOfTheWindowCalls) {
  SimFailCall("CreateDialogIndirectParamA", "Plain Page");
  EXPECT_EQ(Create(201), nullptr);
  HWND ex = Create(200);
  ASSERT_NE(ex, nullptr);
  EXPECT_EQ(SimCallCount("CreateDialogIndirectParamA"), 2);  // the refused one too

  SimFailCall("ShowWindow", "Ex Page");
  EXPECT_FALSE(ShowWindow(ex, SW_HIDE));  // refused: nothing is hidden
  EXPECT_TRUE(IsWindowVisible(ex));

  SimFailCall("GetDC");
  EXPECT_EQ(GetDC(ex), nullptr);
  SimFailCall("CreateFontA", "Arial");
  EXPECT_EQ(CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"), nullptr);
  SimFailCall("LoadIconA");
  EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128)), nullptr);
  EXPECT_EQ(SimOpenDCs(), 0);
  EXPECT_EQ(SimLiveFonts(), 0);
}

TEST_F(WindowTest, AMessageBoxThatCannotBeShownIsRecordedAndGivesZero) {
  SimFailCall("MessageBoxA", "ACAD");
  EXPECT_EQ(MessageBoxA(nullptr, "Not find ACAD.RX!", "Waring", MB_OK), 0);
  EXPECT_EQ(desktop::WindowCount(), 0);  // no box came up
  ASSERT_EQ(SimMessageBoxes().size(), 1u);
  EXPECT_EQ(SimMessageBoxes()[0].text, "Not find ACAD.RX!");
  EXPECT_EQ(SimMessageBoxes()[0].type, static_cast<UINT>(MB_OK));
  EXPECT_EQ(SimMessageBoxes()[0].result, 0);
}

TEST_F(WindowTest, DeviceContextsAndFontsLeftOpenAreCounted) {
  HWND dlg = Create(201);
  HDC dc = GetDC(dlg);
  EXPECT_EQ(SimOpenDCs(), 1);
  HFONT font = CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  EXPECT_EQ(SimLiveFonts(), 1);
  ReleaseDC(dlg, dc);
  DeleteObject(font);
  EXPECT_EQ(SimOpenDCs(), 0);
  EXPECT_EQ(SimLiveFonts(), 0);
  // The dialog manager's template font is not one the program made.
  EXPECT_NE(SendMessageA(dlg, WM_GETFONT, 0, 0), 0);
}

// Sizes follow the resolution through the template font; every figure is
// read back through MapDialogRect, as on Windows.
TEST_F(WindowTest, DialogUnitsFollowTheResolution) {
  LONG lastWidth = 0;
  for (int dpi : {72, 96, 120, 144}) {
    SCOPED_TRACE(dpi);
    SimSetLogPixelsY(dpi);
    HWND dlg = Create(201);
    RECT size{0, 0, 239, 134};
    MapDialogRect(dlg, &size);
    RECT client{};
    GetClientRect(dlg, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    EXPECT_GT(client.right, lastWidth);
    lastWidth = client.right;
    EXPECT_EQ(desktop::Dpi(dlg), dpi);
    DestroyWindow(dlg);
  }
}

TEST_F(WindowTest, TruncatedTemplatesAreRefusedWithoutReadingPastTheEnd) {
  for (int id : {200, 201}) {
    DWORD size = 0;
    const BYTE* bytes =
        static_cast<const BYTE*>(sim::FindResourceData(MAKEINTRESOURCEA(id), RT_DIALOG, &size));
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

TEST_F(WindowTest, ACorruptResourceImageYieldsWhatIsWhole) {
  const std::vector<char> image(qm_resource_image, qm_resource_image + qm_resource_image_size);
  // Cut the image in the middle of the third entry: the first two stay.
  std::vector<char> cut(image.begin(), image.begin() + 0x30 + 0x274 + 0x20 + 10);
  SimSetResourceImage(cut.data(), cut.size());
  EXPECT_NE(FindResourceA(nullptr, MAKEINTRESOURCEA(129), RT_BITMAP), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(200), RT_DIALOG), nullptr);
  std::vector<char> garbage(64, '\xFF');
  SimSetResourceImage(garbage.data(), garbage.size());
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(129), RT_BITMAP), nullptr);
  SimSetResourceImage(nullptr, 0);
  EXPECT_NE(FindResourceA(nullptr, MAKEINTRESOURCEA(200), RT_DIALOG), nullptr);
}

// A window that claims WM_PAINT without validating would make every message
// loop spin at full speed on Windows; natively the pump goes on, and the
// test that caused it fails.
INT_PTR CALLBACK NeverPaints(HWND, UINT m, WPARAM, LPARAM) {
  return m == WM_PAINT || m == WM_INITDIALOG;
}

TEST_F(WindowTest, WhatWouldSpinOrHangOnWindowsFailsTheTest) {
  HWND bad = Create(201, nullptr, NeverPaints);
  ShowWindow(bad, SW_SHOW);
  EXPECT_NONFATAL_FAILURE(desktop::Pump(), "\"Plain Page\" takes WM_PAINT without painting");
  MSG m{};
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
  DestroyWindow(bad);
  desktop::Pump();
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), -1),
                          "GetMessage would block for ever");
}

// Painting while minimized, which Windows no longer does for a top-level
// window: only the stand-in can show what the page would draw.
HICON g_icon = nullptr;
INT_PTR CALLBACK PaintsIcon(HWND h, UINT m, WPARAM, LPARAM) {
  if (m == WM_INITDIALOG) return TRUE;
  if (m != WM_PAINT) return FALSE;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  DrawIcon(dc, (r.right - GetSystemMetrics(SM_CXICON) + 1) / 2,
           (r.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2, g_icon);
  EndPaint(h, &ps);
  return TRUE;
}

TEST_F(WindowTest, PaintingIsRecordedWithItsIconsAndClosesItsDc) {
  g_icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
  ASSERT_NE(g_icon, nullptr);
  SimIconInfo info{};
  ASSERT_TRUE(SimGetIconInfo(g_icon, &info));
  EXPECT_EQ(info.width, GetSystemMetrics(SM_CXICON));  // the system's size picks the image
  HWND dlg = Create(201, nullptr, PaintsIcon);
  ShowWindow(dlg, SW_SHOW);
  ShowWindow(dlg, SW_MINIMIZE);
  struct Case {
    int width;
    int expectedX;
  };
  for (const Case c : {Case{36, 2}, Case{20, -5}}) {
    SimSetClientSize(dlg, c.width, 36);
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
  EXPECT_EQ(SimPaintRecords().size(), 2u);
}

}  // namespace
