// The pages' windows: what exists after start-up, where the pages come up,
// the title fonts, the destruction of the welcome window, the drag icon and
// the start-up itself.
#include <algorithm>
#include <string>

#include "IdleTicks.h"
#include "WizardFixture.h"

namespace {

HWND Title(HWND page) { return GetDlgItem(page, IDC_TITLE); }

HFONT FontOf(HWND h) { return reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0)); }

RECT WindowRect(HWND h) {
  RECT r{0, 0, 0, 0};
  GetWindowRect(h, &r);
  return r;
}

}  // namespace

TEST_F(WizardFixture, StartUpCreatesTheOtherPagesHiddenAndUnowned) {
  AtIdle([this] {
    ASSERT_TRUE(IsWindow(R));
    ASSERT_TRUE(IsWindow(D));
    EXPECT_EQ('W', State());
    EXPECT_FALSE(IsWindowVisible(R));
    EXPECT_FALSE(IsWindowVisible(D));
    for (HWND page : {W, R, D}) {
      EXPECT_EQ(nullptr, desktop::Owner(page));
      EXPECT_EQ("Quillmark - Install Wizard", desktop::Text(page));
    }
    EXPECT_TRUE(GetWindowLongA(W, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    // All three the same size: 239 x 134 units of the template font.
    for (HWND page : {W, R, D}) {
      RECT units{0, 0, 239, 134}, client{};
      MapDialogRect(page, &units);
      GetClientRect(page, &client);
      EXPECT_EQ(units.right, client.right);
      EXPECT_EQ(units.bottom, client.bottom);
    }
    // One title font each, a font of its own.
    ASSERT_EQ(3u, TitleFonts().size());
    EXPECT_NE(TitleFonts()[0], TitleFonts()[1]);
    EXPECT_NE(TitleFonts()[1], TitleFonts()[2]);
    // The framework finds each page object through its window.
    EXPECT_EQ(static_cast<CWnd*>(m_page), CWnd::FromHandle(W));
    EXPECT_EQ(static_cast<CWnd*>(&m_page->ReadyPage), CWnd::FromHandle(R));
    EXPECT_EQ(static_cast<CWnd*>(&m_page->DonePage), CWnd::FromHandle(D));
    EXPECT_EQ(W, m_page->ReadyPage.OwnerWindow);
    EXPECT_EQ(W, m_page->DonePage.OwnerWindow);
    EXPECT_EQ(Title(W), m_page->TitleStatic.m_hWnd);
    EXPECT_EQ(Title(R), m_page->ReadyPage.TitleStatic.m_hWnd);
    EXPECT_EQ(Title(D), m_page->DonePage.TitleStatic.m_hWnd);
    EXPECT_TRUE(desktop::Click(W, IDOK));
  });
  AtIdle([this] { EXPECT_TRUE(desktop::Click(R, IDC_BACK)); });
  AtIdle([this] {
    // Pages are shown and hidden, never made again.
    EXPECT_EQ(R, m_page->ReadyPage.m_hWnd);
    EXPECT_EQ(TitleFonts()[1], FontOf(Title(R)));
    EXPECT_TRUE(desktop::Click(W, IDCANCEL));
  });
  Run();
  ExpectNothingLeft();
}

struct WorkAreaRow {
  const char* what;
  RECT work;  // right and bottom 0: those of the display
};

class PagePlacement : public WizardFixture, public ::testing::WithParamInterface<WorkAreaRow> {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &m_saved, 0);
  }
  void TearDown() override {
    SystemParametersInfoA(SPI_SETWORKAREA, 0, &m_saved, 0);
    WizardFixture::TearDown();
  }
  RECT m_saved{};
};

// Centred in the work area, and kept inside it where it is smaller than a
// page: the top left corner stays in the work area.
TEST_P(PagePlacement, EveryPageComesUpCentredAtTheSamePlace) {
  RECT work = GetParam().work;
  if (!work.right) work.right = GetSystemMetrics(SM_CXSCREEN);
  if (!work.bottom) work.bottom = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETWORKAREA, 0, &work, 0));
  AtIdle([this, work] {
    const RECT w = WindowRect(W), r = WindowRect(R), d = WindowRect(D);
    const int width = w.right - w.left, height = w.bottom - w.top;
    EXPECT_GT(width, 0);
    const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    EXPECT_EQ(work.left + std::max(0, (workWidth - width) / 2), w.left);
    EXPECT_EQ(work.top + std::max(0, (workHeight - height) / 2), w.top);
    EXPECT_EQ(w.left, r.left);
    EXPECT_EQ(w.top, r.top);
    EXPECT_EQ(w.left, d.left);
    EXPECT_EQ(w.top, d.top);
    // A page the user moved does not take the next one with it.
    SetWindowPos(W, nullptr, work.left + 5, work.top + 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(desktop::Click(W, IDOK));
  });
  AtIdle([this] {
    EXPECT_EQ(WindowRect(D).left, WindowRect(R).left);
    EXPECT_NE(WindowRect(W).left, WindowRect(R).left);
    EXPECT_TRUE(desktop::Click(R, IDCANCEL));
  });
  Run();
}

INSTANTIATE_TEST_SUITE_P(
    WorkAreas, PagePlacement,
    ::testing::Values(WorkAreaRow{"WholeDisplay", {0, 0, 0, 0}},
                      WorkAreaRow{"TaskbarAtTheLeftAndTop", {120, 40, 0, 0}},
                      WorkAreaRow{"NarrowerThanAPage", {0, 0, 200, 0}},
                      WorkAreaRow{"LowerThanAPage", {0, 0, 0, 100}},
                      WorkAreaRow{"SmallerThanAPageAwayFromTheCorner", {50, 60, 250, 160}}),
    [](const ::testing::TestParamInfo<WorkAreaRow>& i) { return i.param.what; });

// Ten points of bold Arial for the resolution the page is shown at, on the
// title only.
TEST_F(WizardFixture, TitleFontIsTenPointBoldArialOnTheTitleOnly) {
  AtIdle([this] {
    for (HWND page : {W, R, D}) {
      const int dpi = desktop::Dpi(page);
      HFONT font = FontOf(Title(page));
      LOGFONTA lf{};
      ASSERT_EQ(static_cast<int>(sizeof lf), GetObjectA(font, sizeof lf, &lf));
      EXPECT_EQ(MulDiv(10, -dpi, 72), lf.lfHeight);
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
      // Every other control with a text keeps the template's font (the
      // picture keeps none).
      for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const bool picture = (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
        if (child != Title(page)) {
          EXPECT_EQ(picture ? nullptr : FontOf(page), FontOf(child));
        }
      }
    }
    EXPECT_TRUE(desktop::Click(W, IDCANCEL));
  });
  Run();
}

TEST_F(WizardFixture, DestroyingTheWelcomeWindowTakesTheOtherPages) {
  AtIdle([this] {
    ASSERT_TRUE(DestroyWindow(W));
    EXPECT_FALSE(IsWindow(R));
    EXPECT_FALSE(IsWindow(D));
    EXPECT_EQ(nullptr, m_page->ReadyPage.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandle(W));
    EXPECT_TRUE(QuitPending());
    // The objects live on; operations on them do nothing.
    EXPECT_FALSE(m_page->ReadyPage.ShowWindow(SW_SHOW));
    EXPECT_FALSE(m_page->DonePage.DestroyWindow());
  });
  EXPECT_EQ(-1, Run());
  ExpectNothingLeft();
}

TEST_F(WizardFixture, APageWindowAlreadyGoneIsPassedOver) {
  AtIdle([this] {
    ASSERT_TRUE(DestroyWindow(R));
    EXPECT_EQ(nullptr, m_page->ReadyPage.m_hWnd);
    EXPECT_TRUE(IsWindow(W));
    EXPECT_TRUE(desktop::Click(W, IDCANCEL));
  });
  EXPECT_EQ(IDCANCEL, Run());
  ExpectNothingLeft();
}

TEST_F(WizardFixture, DragIconIsTheDiskette) {
  AtIdle([this] {
    ASSERT_NE(nullptr, m_page->Icon);
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME)), m_page->Icon);
    EXPECT_EQ(reinterpret_cast<LRESULT>(m_page->Icon), SendMessageA(W, WM_QUERYDRAGICON, 0, 0));
    EXPECT_TRUE(desktop::Click(W, IDCANCEL));
  });
  Run();
}

TEST_F(WizardFixture, InitInstanceRunsTheWizardAndReturnsFalse) {
  bool sawWelcome = false;
  CIdleTicks ticks([&] {
    for (HWND h : desktop::VisibleDialogs())
      if (desktop::Text(h) == "Quillmark - Install Wizard" && desktop::Click(h, IDCANCEL)) {
        sawWelcome = true;
        return false;
      }
    return true;
  });
  EXPECT_FALSE(theApp.InitInstance());
  EXPECT_TRUE(sawWelcome);
  EXPECT_EQ(nullptr, theApp.m_pMainWnd);
  EXPECT_EQ(0, desktop::WindowCount());
}
