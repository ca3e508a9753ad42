// What only the stand-in can show of the pages' windows: other screen
// resolutions, a title font that cannot be made, painting while minimized
// (which Windows no longer sends a top-level window), the icon image chosen,
// the help call, and a start-up where no page can be made.
#include <string>

#include "../WizardFixture.h"

namespace {

// Apart from the last test, each one queues a step with AtIdle, starts the wizard with Run and
// checks the page windows from inside the step, while W, R and D are live. The resolution and the
// failing font call are set before Run, because the title fonts are made during start-up. Each
// step finishes by clicking Cancel on W, which ends the modal loop and lets Run return. The last
// test calls InitInstance directly, since there no page ever comes up.
HWND Title(HWND page) { return GetDlgItem(page, IDC_TITLE); }

// WM_GETFONT answers null for a control that was given no font of its own, so null here means the
// system font.
HFONT FontOf(HWND h) { return reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0)); }

}  // namespace

TEST_F(WizardFixture, StartUpLeavesNoDeviceContextOpen) {
  AtIdle([this] {
    EXPECT_EQ(0, SimOpenDCs());
    EXPECT_EQ(3, SimLiveFonts());  // the three title fonts, and no other
    EXPECT_TRUE(desktop::Click(W, IDCANCEL));
  });
  Run();
  ExpectNothingLeft();
}

struct DpiRow {
  int dpi;
  LONG height;
};

// WizardFixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class TitleFontHeight : public WizardFixture, public ::testing::WithParamInterface<DpiRow> {};

TEST_P(TitleFontHeight, FollowsTheResolutionRoundingToTheNearest) {
  SimSetLogPixelsY(GetParam().dpi);
  AtIdle([this] {
    for (HWND page : {W, R, D}) {
      LOGFONTA lf{};
      ASSERT_NE(0, GetObjectA(FontOf(Title(page)), sizeof lf, &lf));
      EXPECT_EQ(GetParam().height, lf.lfHeight);
    }
    EXPECT_TRUE(desktop::Click(W, IDCANCEL));
  });
  Run();
}

// The heights are ten points at 72 to the inch: 10 * 96 / 72 = 13.33 gives 13, and 10 * 120 / 72 =
// 16.67 gives 17. The minus sign asks for character height rather than cell height.
INSTANTIATE_TEST_SUITE_P(Dpi, TitleFontHeight,
                         ::testing::Values(DpiRow{72, -10}, DpiRow{96, -13}, DpiRow{120, -17},
                                           DpiRow{144, -20}),
                         [](const ::testing::TestParamInfo<DpiRow>& info) {
                           return std::to_string(info.param.dpi) + "dpi";
                         });

TEST_F(WizardFixture, NoTitleFontWhenItCannotBeMade) {
  SimFailCall("CreateFontA", nullptr, 1, 3);
  AtIdle([this] {
    EXPECT_EQ(nullptr, m_page->TitleFont.GetSafeHandle());
    EXPECT_EQ(nullptr, FontOf(Title(W)));
    EXPECT_EQ('W', State());
    EXPECT_TRUE(desktop::Click(W, IDCANCEL));
  });
  EXPECT_EQ(IDCANCEL, Run());
}

struct PaintRow {
  int width;
  int height;
  int x;
  int y;
};

class MinimizedPainting : public WizardFixture, public ::testing::WithParamInterface<PaintRow> {};

TEST_P(MinimizedPainting, CentresTheIconTruncatingTowardZero) {
  const PaintRow row = GetParam();
  AtIdle([this, row] {
    ShowWindow(W, SW_MINIMIZE);
    SimSetClientSize(W, row.width, row.height);
    // Counted after minimizing and resizing, so icons drawn by those two calls do not spoil the
    // comparison. UpdateWindow then paints at once, before the next line reads the records.
    size_t before = SimDrawIconRecords().size();
    InvalidateRect(W, nullptr, TRUE);
    UpdateWindow(W);
    ASSERT_EQ(before + 1, SimDrawIconRecords().size());
    const SimDrawIconRecord& drawn = SimDrawIconRecords().back();
    EXPECT_EQ(row.x, drawn.x);
    EXPECT_EQ(row.y, drawn.y);
    EXPECT_EQ(m_page->Icon, drawn.icon);
    EXPECT_EQ(W, drawn.hwnd);
    ASSERT_FALSE(SimPaintRecords().empty());
    EXPECT_TRUE(SimPaintRecords().back().iconic);
    EXPECT_EQ(SimPaintRecords().back().hdc, drawn.hdc);
    EXPECT_EQ(0, SimOpenDCs());
    ShowWindow(W, SW_RESTORE);
    EXPECT_TRUE(desktop::Click(W, IDCANCEL));
  });
  Run();
}

// With a 32 pixel icon the offset is (size - 32 + 1) / 2: 33 gives 1 and 36 gives 2. A client area
// smaller than the icon goes negative: 20 gives -11 / 2 = -5, where rounding down would give -6.
INSTANTIATE_TEST_SUITE_P(ClientSizes, MinimizedPainting,
                         ::testing::Values(PaintRow{36, 36, 2, 2}, PaintRow{32, 32, 0, 0},
                                           PaintRow{33, 35, 1, 2}, PaintRow{20, 36, -5, 2},
                                           PaintRow{36, 0, 2, -15}));

// The counterpart of MinimizedPainting: the same forced repaint of a page that is not minimized
// must add no icon record.
TEST_F(WizardFixture, RestoredPageGetsTheDefaultPaint) {
  AtIdle([this] {
    size_t before = SimDrawIconRecords().size();
    InvalidateRect(W, nullptr, TRUE);
    UpdateWindow(W);
    EXPECT_EQ(before, SimDrawIconRecords().size());
    EXPECT_EQ(0, SimOpenDCs());
    EXPECT_TRUE(desktop::Click(W, IDCANCEL));
  });
  Run();
}

TEST_F(WizardFixture, DragIconIsTheSystemSizeImageOfTheIconGroup) {
  AtIdle([this] {
    SimIconInfo info;
    ASSERT_TRUE(SimGetIconInfo(m_page->Icon, &info));
    EXPECT_NE(0, info.resourceId);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), info.width);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), info.height);
    EXPECT_EQ(4, info.bitsPerPixel);
    EXPECT_TRUE(desktop::Click(W, IDCANCEL));
  });
  Run();
}

// Under Wine the help call would start the help viewer; only the stand-in
// records it instead.
TEST_F(WizardFixture, HelpGoesToTheApplicationsHelpHandler) {
  AtIdle([this] {
    SendMessageA(W, WM_HELP, 0, 0);
    ASSERT_EQ(1u, SimWinHelpCalls().size());
    EXPECT_EQ(std::string("C:\\QuillmarkSetup.HLP"), SimWinHelpCalls()[0].file);
    EXPECT_EQ(static_cast<UINT>(HELP_FINDER), SimWinHelpCalls()[0].command);
    EXPECT_EQ(W, SimWinHelpCalls()[0].hwnd);
    EXPECT_TRUE(desktop::Click(W, IDCANCEL));
  });
  Run();
}

// No help viewer (Windows Vista and later ship none): the page stays as it
// was, with no box, and the wizard goes on.
TEST_F(WizardFixture, HelpThatCannotBeShownLeavesThePageAsItWas) {
  SimFailCall("WinHelpA");
  AtIdle([this] {
    SendMessageA(W, WM_HELP, 0, 0);
    EXPECT_EQ(1, SimInjectedFailures());
    EXPECT_TRUE(Visible(W));
    EXPECT_TRUE(desktop::Click(W, IDOK));
  });
  AtIdle([this] {
    EXPECT_TRUE(Visible(R));
    EXPECT_TRUE(desktop::Click(R, IDCANCEL));
  });
  Run();
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(WizardFixture, InitInstanceReturnsFalseWhenNoPageCanBeMade) {
  SimFailCall("CreateDialogIndirectParamA");
  EXPECT_FALSE(theApp.InitInstance());
  EXPECT_EQ(0, desktop::WindowCount());
}
