// The pages' windows: what exists after start-up, the title fonts, the
// destruction of the welcome window, minimized painting, icon and help.
#include <algorithm>
#include <cstring>
#include <string>

#include "WizardFixture.h"

namespace {

// These tests drive the wizard through AtIdle steps that run once its windows exist, so W, R and D
// are read when a step runs, not when it is queued. Several AtIdle calls form a sequence, each
// step clicking the button that brings up the page the next one needs. Screen size, resolution and
// failing calls are set before Run, because the pages are made and placed during start-up. Run
// hands back the modal result, and the window and font counts read afterwards show what was left
// behind. The InitInstance tests install their own idle hook and start the application object
// directly.
HWND Title(HWND page) { return GetDlgItem(page, IDC_TITLE); }

}  // namespace

TEST_F(WizardFixture, StartUpCreatesTheOtherPagesHiddenAndUnowned) {
  AtIdle([this] {
    ASSERT_TRUE(IsWindow(R));
    ASSERT_TRUE(IsWindow(D));
    EXPECT_EQ('W', State());
    EXPECT_FALSE(IsWindowVisible(R));
    EXPECT_FALSE(IsWindowVisible(D));
    for (HWND page : {W, R, D}) {
      // The pages have no Win32 owner even though OwnerWindow holds W. The system would keep an
      // owned window above its owner and destroy it along with it.
      EXPECT_EQ(nullptr, SimWindowOwner(page));
      EXPECT_EQ(std::string("Quillmark - Install Wizard"), SimWindowText(page));
    }
    // This style gives a top-level window its own taskbar button while it is visible.
    EXPECT_TRUE(SimWindowExStyle(W) & WS_EX_APPWINDOW);
    // One OnInitDialog each: one device-context query and one font each.
    EXPECT_EQ(3, SimDCsTaken());
    EXPECT_EQ(3, SimFontsCreated());
    EXPECT_EQ(3, SimLiveFonts());
    // Three contexts were taken and none is still open, so each query gave its context back.
    EXPECT_EQ(0, SimOpenDCs());
    // The framework finds each page object through its window.
    EXPECT_EQ(static_cast<CWnd*>(m_page), CWnd::FromHandle(W));
    EXPECT_EQ(static_cast<CWnd*>(&m_page->ReadyPage), CWnd::FromHandle(R));
    EXPECT_EQ(static_cast<CWnd*>(&m_page->DonePage), CWnd::FromHandle(D));
    EXPECT_EQ(W, m_page->ReadyPage.OwnerWindow);
    EXPECT_EQ(W, m_page->DonePage.OwnerWindow);
    EXPECT_EQ(Title(W), m_page->TitleStatic.m_hWnd);
    EXPECT_EQ(Title(R), m_page->ReadyPage.TitleStatic.m_hWnd);
    EXPECT_EQ(Title(D), m_page->DonePage.TitleStatic.m_hWnd);
    EXPECT_TRUE(SimClick(W, IDOK));
  });
  AtIdle([this] { EXPECT_TRUE(SimClick(R, IDC_BACK)); });
  AtIdle([this] {
    // Pages are shown and hidden, never made again.
    EXPECT_EQ(3, SimFontsCreated());
    EXPECT_EQ(3, SimDCsTaken());
    EXPECT_TRUE(SimClick(W, IDCANCEL));
  });
  Run();
}

// The string what becomes the test name suffix, so it must be unique and hold only letters, digits
// and underscores.
struct ScreenRow {
  const char* what;
  int width;
  int height;
  bool narrower;  // than a page
  bool lower;
};

class PagePlacement : public WizardFixture, public ::testing::WithParamInterface<ScreenRow> {};

// Centred in the work area, and kept inside it where the screen is smaller
// than a page: its top left corner stays on the screen.
TEST_P(PagePlacement, EveryPageComesUpCentredAtTheSamePlace) {
  const ScreenRow screen = GetParam();
  SimSetScreenSize(screen.width, screen.height);
  AtIdle([this, screen] {
    RECT w = SimWindowRect(W);
    RECT r = SimWindowRect(R);
    RECT d = SimWindowRect(D);
    int width = w.right - w.left;
    int height = w.bottom - w.top;
    EXPECT_GT(width, 0);
    // Checks the row's own premise against the real page size. If the dialog template changed so
    // that a page fitted on a 200 pixel screen, the clamping rows would no longer test clamping.
    EXPECT_EQ(screen.narrower, width > screen.width);
    EXPECT_EQ(screen.lower, height > screen.height);
    // For a page 300 wide, a 1024 screen gives (1024 - 300) / 2 = 362, while a 200 screen gives
    // -50, which the clamp turns into 0.
    EXPECT_EQ(std::max(0, (screen.width - width) / 2), w.left);
    EXPECT_EQ(std::max(0, (screen.height - height) / 2), w.top);
    EXPECT_EQ(w.left, r.left);
    EXPECT_EQ(w.top, r.top);
    EXPECT_EQ(w.left, d.left);
    EXPECT_EQ(w.top, d.top);
    // A page the user moved does not take the next one with it.
    SetWindowPos(W, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(SimClick(W, IDOK));
  });
  AtIdle([this] {
    // D has not been moved, so it still marks the start-up position that R must share after W went
    // to 5, 5.
    EXPECT_EQ(SimWindowRect(D).left, SimWindowRect(R).left);
    EXPECT_TRUE(SimClick(R, IDCANCEL));
  });
  Run();
}

INSTANTIATE_TEST_SUITE_P(Screens, PagePlacement,
                         ::testing::Values(ScreenRow{"Wide", 1024, 768, false, false},
                                           ScreenRow{"NarrowerThanAPage", 200, 768, true, false},
                                           ScreenRow{"LowerThanAPage", 1024, 100, false, true},
                                           ScreenRow{"SmallerThanAPage", 200, 100, true, true}),
                         [](const ::testing::TestParamInfo<ScreenRow>& i) { return i.param.what; });

struct DpiRow {
  int dpi;
  LONG height;
};

// The parameter interface is mixed in by itself because the fixture already is a testing::Test.
class TitleFontHeight : public WizardFixture, public ::testing::WithParamInterface<DpiRow> {};

TEST_P(TitleFontHeight, IsTenPointBoldArialOnTheTitleOnly) {
  // Must come before Run: the fonts are made once, at start-up, and a later change of resolution
  // would not reach them.
  SimSetLogPixelsY(GetParam().dpi);
  AtIdle([this] {
    for (HWND page : {W, R, D}) {
      // Each page has a font of its own, so the check is repeated for all three rather than done
      // once on a shared handle.
      HFONT font = SimWindowFont(Title(page));
      LOGFONTA lf;
      ASSERT_TRUE(SimFontInfo(font, &lf));
      EXPECT_EQ(GetParam().height, lf.lfHeight);
      EXPECT_EQ(0, lf.lfWidth);
      EXPECT_EQ(0, lf.lfEscapement);
      EXPECT_EQ(0, lf.lfOrientation);
      EXPECT_EQ(FW_BOLD, lf.lfWeight);
      EXPECT_EQ(0, lf.lfItalic);
      EXPECT_EQ(0, lf.lfUnderline);
      EXPECT_EQ(0, lf.lfStrikeOut);
      EXPECT_EQ(ANSI_CHARSET, lf.lfCharSet);
      EXPECT_EQ(OUT_DEFAULT_PRECIS, lf.lfOutPrecision);
      EXPECT_EQ(3, lf.lfClipPrecision);
      EXPECT_EQ(PROOF_QUALITY, lf.lfQuality);
      EXPECT_EQ(0x22, lf.lfPitchAndFamily);
      EXPECT_STREQ("Arial", lf.lfFaceName);
      // Every other control keeps the template's font.
      for (HWND child : SimChildren(page)) {
        if (child != Title(page)) {
          EXPECT_NE(font, SimWindowFont(child));
        }
      }
    }
    EXPECT_TRUE(SimClick(W, IDCANCEL));
  });
  Run();
}

// Rounding goes to the nearest in both directions: 96 dpi gives 13.33 and so 13, 120 dpi gives
// 16.67 and so 17. At 72 and 144 dpi the result is exact.
INSTANTIATE_TEST_SUITE_P(Dpi, TitleFontHeight,
                         ::testing::Values(DpiRow{72, -10}, DpiRow{96, -13}, DpiRow{120, -17},
                                           DpiRow{144, -20}),
                         [](const ::testing::TestParamInfo<DpiRow>& info) {
                           return std::to_string(info.param.dpi) + "dpi";
                         });

// A missing font is not fatal: the welcome page still comes up, its title simply has no font set,
// and Cancel ends the wizard with the usual result.
TEST_F(WizardFixture, NoTitleFontWhenItCannotBeMade) {
  SimFailCall("CreateFontA", nullptr, 1, 3);
  AtIdle([this] {
    EXPECT_EQ(nullptr, m_page->TitleFont.GetSafeHandle());
    EXPECT_EQ(nullptr, SimWindowFont(Title(W)));
    EXPECT_EQ('W', State());
    EXPECT_TRUE(SimClick(W, IDCANCEL));
  });
  EXPECT_EQ(IDCANCEL, Run());
}

// As the pages are unowned, the system does not destroy R and D with W; the wizard has to do it.
// Otherwise hidden windows would outlive the page objects.
TEST_F(WizardFixture, DestroyingTheWelcomeWindowTakesTheOtherPages) {
  AtIdle([this] {
    ASSERT_TRUE(DestroyWindow(W));
    EXPECT_FALSE(IsWindow(R));
    EXPECT_FALSE(IsWindow(D));
    EXPECT_EQ(nullptr, m_page->ReadyPage.m_hWnd);
    // W still holds the old handle value here, but the framework no longer maps it to a page
    // object.
    EXPECT_EQ(nullptr, CWnd::FromHandle(W));
    EXPECT_TRUE(SimQuitPending());
    // The objects live on; operations on them do nothing.
    EXPECT_FALSE(m_page->ReadyPage.ShowWindow(SW_SHOW));
    EXPECT_FALSE(m_page->DonePage.DestroyWindow());
  });
  // The loop ended because its window vanished, not through a button, so the result is -1 and not
  // IDCANCEL.
  EXPECT_EQ(-1, Run());
  EXPECT_EQ(0, SimWindowCount());
}

// Closing W normally must cope with a page whose window went first: its handle is already null,
// and the remaining windows still have to go.
TEST_F(WizardFixture, APageWindowAlreadyGoneIsPassedOver) {
  AtIdle([this] {
    ASSERT_TRUE(DestroyWindow(R));
    EXPECT_EQ(nullptr, m_page->ReadyPage.m_hWnd);
    EXPECT_TRUE(IsWindow(W));
    EXPECT_TRUE(SimClick(W, IDCANCEL));
  });
  EXPECT_EQ(IDCANCEL, Run());
  EXPECT_EQ(0, SimWindowCount());
}

struct PaintRow {
  int width;
  int height;
  int x;
  int y;
};

class MinimizedPainting : public WizardFixture, public ::testing::WithParamInterface<PaintRow> {};

// InvalidateRect only marks the window; UpdateWindow sends the paint message straight away, so the
// new record is there on the next line. Exactly one more record means one icon for one paint.
TEST_P(MinimizedPainting, CentresTheIconTruncatingTowardZero) {
  const PaintRow row = GetParam();
  AtIdle([this, row] {
    SimMinimize(W);
    SimSetClientSize(W, row.width, row.height);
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
    // The icon must go into the context of this very paint, not into one fetched separately.
    EXPECT_EQ(SimPaintRecords().back().hdc, drawn.hdc);
    EXPECT_EQ(0, SimOpenDCs());
    SimMinimize(W, false);
    EXPECT_TRUE(SimClick(W, IDCANCEL));
  });
  Run();
}

// Width and height are handled independently by (size - 32 + 1) / 2: 33 by 35 gives 2 / 2 = 1 and
// 4 / 2 = 2. An empty height gives -31 / 2 = -15, since integer division drops the fraction toward
// zero.
INSTANTIATE_TEST_SUITE_P(ClientSizes, MinimizedPainting,
                         ::testing::Values(PaintRow{36, 36, 2, 2}, PaintRow{32, 32, 0, 0},
                                           PaintRow{33, 35, 1, 2}, PaintRow{20, 36, -5, 2},
                                           PaintRow{36, 0, 2, -15}));

// Guards the other branch of painting: without the minimized state, a repaint draws no icon and
// still leaves no context open.
TEST_F(WizardFixture, RestoredPageGetsTheDefaultPaint) {
  AtIdle([this] {
    size_t before = SimDrawIconRecords().size();
    InvalidateRect(W, nullptr, TRUE);
    UpdateWindow(W);
    EXPECT_EQ(before, SimDrawIconRecords().size());
    EXPECT_EQ(0, SimOpenDCs());
    EXPECT_TRUE(SimClick(W, IDCANCEL));
  });
  Run();
}

TEST_F(WizardFixture, DragIconIsTheDisketteFromTheIconGroup) {
  AtIdle([this] {
    ASSERT_NE(nullptr, m_page->Icon);
    // Windows sends this message to ask for the icon to show for a minimized window being dragged;
    // the answer must be the very handle the page holds.
    EXPECT_EQ(reinterpret_cast<LRESULT>(m_page->Icon), SendMessageA(W, WM_QUERYDRAGICON, 0, 0));
    SimIconInfo info;
    ASSERT_TRUE(SimGetIconInfo(m_page->Icon, &info));
    EXPECT_NE(0, info.resourceId);
    EXPECT_EQ(32, info.width);
    EXPECT_EQ(32, info.height);
    EXPECT_EQ(4, info.bitsPerPixel);
    EXPECT_TRUE(SimClick(W, IDCANCEL));
  });
  Run();
}

TEST_F(WizardFixture, HelpGoesToTheApplicationsHelpHandler) {
  AtIdle([this] {
    SendMessageA(W, WM_HELP, 0, 0);
    // An assertion, not an expectation, because the next lines index the first record.
    ASSERT_EQ(1u, SimWinHelpCalls().size());
    EXPECT_EQ(std::string("C:\\QuillmarkSetup.HLP"), SimWinHelpCalls()[0].file);
    EXPECT_EQ(static_cast<UINT>(HELP_FINDER), SimWinHelpCalls()[0].command);
    EXPECT_EQ(W, SimWinHelpCalls()[0].hwnd);
    EXPECT_TRUE(SimClick(W, IDCANCEL));
  });
  Run();
}

TEST_F(WizardFixture, InitInstanceRunsTheWizardAndReturnsFalse) {
  bool sawWelcome = false;
  // The hook returns true when it has supplied input and false when it has none. The first call
  // finds the welcome page and cancels it; a second wait would get false instead of another click.
  SimSetIdleHook([&] {
    if (sawWelcome) return false;
    HWND w = SimFindVisibleTopLevel("Quillmark - Install Wizard");
    sawWelcome = w != nullptr;
    return w && SimClick(w, IDCANCEL);
  });
  // False is the normal answer even after a complete run: it tells the framework not to enter the
  // main message loop, as the wizard has already finished.
  EXPECT_FALSE(theApp.InitInstance());
  EXPECT_TRUE(sawWelcome);
  EXPECT_EQ(nullptr, theApp.m_pMainWnd);
  EXPECT_EQ(0, SimWindowCount());
  EXPECT_EQ(0, SimLiveFonts());
}

TEST_F(WizardFixture, InitInstanceReturnsFalseWhenNoPageCanBeMade) {
  SimFailCall("CreateDialogIndirectParamA");
  int idles = 0;
  SimSetIdleHook([&] {
    ++idles;
    return false;
  });
  EXPECT_FALSE(theApp.InitInstance());
  // Zero idles shows that no modal loop ever waited for input, so the failure came back at once
  // instead of hanging on a page that is not there.
  EXPECT_EQ(0, idles);
  EXPECT_EQ(0, SimWindowCount());
}
