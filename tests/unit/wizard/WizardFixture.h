// The whole wizard, driven as a user would, on the stand-in and on the
// system: the same script runs in both builds. Drive C: holds addin, the
// add-in's folder, as the current folder; the registry has no AutoCAD until
// a Seed... helper puts it there (see WizardDrive.h for where the files and
// keys live, and what a test run leaves on a machine).
//
// A test writes a script of steps, "when X, do Y", taken in order and each
// once:
//   AtIdle          when the modal loop waits for input
//   AtNotify        at a notification of the walk of drive C:, just before
//                   the walk hands the pending messages out
//   AtIdleOrNotify  at whichever of the two comes first
//   AtBox           while a warning box is up; the step looks at it, and the
//                   box is then answered with OK
// A step may also wait until a condition holds. Run() shows the welcome page
// modally as the main window, as InitInstance does, and fails the test when
// a step was never taken or the wizard was still up after the last one.
//
// What Windows offers for each moment, so both builds see the same ones:
// - idle: a thread timer, which ticks only when the loop has nothing else to
//   do (the ticks inside a walk's pump are not idle and are passed over);
// - a notification: the walk's own notify callback, wrapped once the ready
//   page is shown for a walk (a subclass of its window sees WM_SHOWWINDOW,
//   which comes after "Next >" registers the callback and before the walk);
// - a box: any visible dialog that is not a page, found at a tick of the
//   box's own loop.
// Boxes no step answers are answered with OK and recorded all the same.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Desktop.h"
#include "TestPlatform.h"
#include "TestRegistry.h"
#include "WizardDrive.h"
#include "resources/resource.h"
#include "wizard/SetupApp.h"
#include "wizard/WelcomePage.h"

// A warning box as the user saw it.
struct WizardBox {
  HWND owner;
  std::string text;
  std::string caption;
  bool ownerDisabledWhileUp;
  std::vector<HWND> visibleWhileUp;  // visible dialogs but the box
};

class WizardFixture : public ::testing::Test, protected CWizardDrive {
 protected:
  using Condition = std::function<bool()>;
  using Action = std::function<void()>;
  using BoxStep = std::function<void(const WizardBox& box)>;

  void SetUp() override {
    ASSERT_TRUE(DriveReady());
    ASSERT_EQ("", AutoCadAlreadyOnDrive())
        << "the walk of drive C: finds an acad.exe no test put there; the wizard would take it "
           "for the test's and install into it, so the wizard tests do not run on this machine";
    MakeFolder("addin");
    ASSERT_TRUE(::SetCurrentDirectoryA(Win("addin").c_str()));
  }
  void TearDown() override {
    ::SetCurrentDirectoryA("C:\\");
    // Whatever the wizard left in the queue, the program-end request
    // included, is not the next test's.
    desktop::DiscardPending();
  }

  // AutoCAD 2004 where the walk finds it: C:\AutoCAD\acad.exe with its support
  // folder and ACAD.RX, the release key for the marker, one add-in file.
  void SeedAutoCadOnDrive() {
    PutAcadExe("AutoCAD/acad.exe");
    PutFile("AutoCAD/support/ACAD.RX", "acad.arx\n");
    PutFile("addin/quillmark.arx", "arx");
    testreg::CreateKey(HKEY_LOCAL_MACHINE, kRelease);
  }
  // AutoCAD known to the registry only: the default product key names
  // C:\Reg, whose support folder is empty; one add-in file.
  void SeedAutoCadInRegistry() {
    PutFile("addin/quillmark.arx", "arx");
    MakeFolder("Reg/support");
    testreg::SetString(HKEY_LOCAL_MACHINE, (std::string(kRelease) + "\\ACAD-201:409").c_str(),
                       "AcadLocation", Win("Reg").c_str());
  }
  static constexpr const char* kRelease = "Software\\Autodesk\\AutoCAD\\R16.0";
  // What AcadFolder() shows for rel, a folder below the test's files.
  std::string FolderOf(const std::string& rel) const { return Lower(Win(rel + "/")); }
  // One walk of drive C: by a welcome page object alone, no windows: the
  // folder it kept, in lower case.
  static std::string WalkOnce() {
    CWelcomePage page;
    page.FileSearch.SetNotify(&CWelcomePage::OnAcadSearchNotify, &page);
    page.StartAcadSearch();
    return Lower(page.ReadyPage.AcadFolder.GetString());
  }
  // Next, then "Install It" once the ready page is up; *ready gets the page
  // the installation ran from.
  void ScriptNextAndInstall(HWND* ready) {
    AtIdleOrNotify(
        "Next", [this] { return Visible(Welcome()); },
        [this] { ASSERT_TRUE(desktop::Click(Welcome(), IDOK)); });
    AtIdleOrNotify(
        "Install It", [this] { return Visible(Ready()); },
        [this, ready] {
          *ready = Ready();
          ASSERT_TRUE(desktop::Click(Ready(), IDOK));
        });
  }
  // After the installation: Finish on the done page, or Cancel on the ready
  // page shown again.
  void ScriptFinishOrCancel(bool done) {
    if (done) {
      AtIdleOrNotify(
          "Finish", [this] { return Visible(Done()); },
          [this] {
            EXPECT_FALSE(Visible(Ready()));
            ASSERT_TRUE(desktop::Click(Done(), IDOK));
          });
    } else {
      AtIdle(
          "Cancel after the warning", [this] { return Visible(Ready()); },
          [this] {
            EXPECT_FALSE(Visible(Done()));
            ASSERT_TRUE(desktop::Click(Ready(), IDCANCEL));
          });
    }
  }

  // What the product's own walk of drive C: finds before a test has put
  // anything there, one path a line; looked for once per program.
  static const std::string& AutoCadAlreadyOnDrive() {
    static const std::string found = [] {
      CWelcomePage page;
      page.StartAcadSearch();
      std::string paths;
      for (int i = 0; i < page.FileSearch.GetCount(); ++i)
        paths += std::string(page.FileSearch.GetItem(i).GetPathText()) + "\n";
      return paths;
    }();
    return found;
  }

  // --- The script ----------------------------------------------------------

  void AtIdle(Action act) {
    AtIdle("step " + std::to_string(m_steps.size() + 1), Always, std::move(act));
  }
  void AtIdle(const std::string& what, Condition when, Action act) {
    m_steps.push_back(Step{what, kIdle, std::move(when), std::move(act), nullptr});
  }
  void AtNotify(const std::string& what, Condition when, Action act) {
    m_steps.push_back(Step{what, kNotify, std::move(when), std::move(act), nullptr});
  }
  void AtIdleOrNotify(const std::string& what, Condition when, Action act) {
    m_steps.push_back(Step{what, kIdle | kNotify, std::move(when), std::move(act), nullptr});
  }
  void AtBox(const std::string& what, BoxStep look) {
    m_steps.push_back(Step{what, kBox, Always, nullptr, std::move(look)});
  }
  // Runs at every notification of the walk, after the script's turn.
  void Watch(Action watcher) { m_watchers.push_back(std::move(watcher)); }
  // Runs at every idle moment, after the script's turn.
  void WatchIdle(Action watcher) { m_idleWatchers.push_back(std::move(watcher)); }

  // The wizard from its first page until it ends; what DoModal gave.
  INT_PTR Run() {
    INT_PTR result = -1;
    {
      CWelcomePage page;
      m_page = &page;
      Current() = this;
      const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &Tick);
      // The main window, as InitInstance makes it: its end ends the program.
      theApp.m_pMainWnd = &page;
      result = page.DoModal();
      theApp.m_pMainWnd = nullptr;
      ::KillTimer(nullptr, timer);
      Current() = nullptr;
      m_foundFolder = page.ReadyPage.AcadFolder.GetString();
      m_results = page.FileSearch.GetCount();
      m_page = nullptr;
    }
    for (size_t i = m_next; i < m_steps.size(); ++i)
      ADD_FAILURE() << "step not taken: " << m_steps[i].what;
    if (m_ranDry) ADD_FAILURE() << "the wizard was still up after the last step";
    return result;
  }

  // The same, with the whole program as its entry point runs it: the pages
  // come from CSetupApp::InitInstance. What the process would exit with.
  int RunProgram() {
    Current() = this;
    m_fromProgram = true;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &Tick);
    const int code = AfxWinMain(nullptr);
    ::KillTimer(nullptr, timer);
    m_fromProgram = false;
    m_page = nullptr;
    Current() = nullptr;
    for (size_t i = m_next; i < m_steps.size(); ++i)
      ADD_FAILURE() << "step not taken: " << m_steps[i].what;
    if (m_ranDry) ADD_FAILURE() << "the wizard was still up after the last step";
    return code;
  }

  // --- What the script sees --------------------------------------------------

  // The page windows as they came up (kept once destroyed), and as the page
  // objects hold them now (null once destroyed or after the run).
  HWND W = nullptr;
  HWND R = nullptr;
  HWND D = nullptr;
  HWND Welcome() const { return m_page ? m_page->m_hWnd : nullptr; }
  HWND Ready() const { return m_page ? m_page->ReadyPage.m_hWnd : nullptr; }
  HWND Done() const { return m_page ? m_page->DonePage.m_hWnd : nullptr; }
  static bool Visible(HWND h) { return h && ::IsWindowVisible(h); }

  // The page on the screen: W, R or D, N for none; '?' for more than one.
  char State() const {
    std::vector<HWND> visible = desktop::VisibleDialogs();
    if (visible.empty()) return 'N';
    if (visible.size() > 1) return '?';
    if (visible[0] == W) return 'W';
    if (visible[0] == R) return 'R';
    if (visible[0] == D) return 'D';
    return '?';
  }

  // The ready page's AutoCAD folder and the walk's result count, during the
  // run and as they were at its end. The folder without letter case, as the
  // file system compares it: the walk reports names as the listing spells
  // them.
  std::string AcadFolder() const {
    return Lower(m_page ? m_page->ReadyPage.AcadFolder.GetString() : m_foundFolder);
  }
  int Results() const { return m_page ? m_page->FileSearch.GetCount() : m_results; }
  static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
  }

  // The warning boxes that came up, in order.
  const std::vector<WizardBox>& Boxes() const { return m_boxes; }
  // The title fonts the pages showed; each is gone once the wizard is.
  const std::vector<HFONT>& TitleFonts() const { return m_titleFonts; }
  // After the wizard: no window of it is left, and the pages' title fonts
  // went with the page objects (natively also: no device context open).
  void ExpectNothingLeft() const {
    EXPECT_EQ(0, desktop::WindowCount());
    for (HFONT font : m_titleFonts) {
      LOGFONTA lf;
      EXPECT_EQ(0, ::GetObjectA(font, sizeof lf, &lf)) << "a title font is left";
    }
#ifndef _WIN32
    EXPECT_EQ(0, SimOpenDCs());
    EXPECT_EQ(0, SimLiveFonts());
#endif
  }
  // The request to end the program is waiting in the queue.
  static bool QuitPending() {
    MSG m;
    return ::PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
  }

  CWelcomePage* m_page = nullptr;  // during Run only
  int m_notifications = 0;         // of the walk, every walk counted
  int m_idles = 0;                 // waits for input of the modal loop
  int m_walks = 0;                 // walks running now

 private:
  enum Moment { kIdle = 1, kNotify = 2, kBox = 4 };
  struct Step {
    std::string what;
    int at;
    Condition when;
    Action act;
    BoxStep look;
  };
  // Idle ticks in a row without a step to take before the wizard counts as
  // left with nothing to do; on Windows a message or two may still come
  // from outside after a tick.
  static constexpr int kDryTicks = 5;

  static bool Always() { return true; }
  static WizardFixture*& Current() {
    static WizardFixture* current = nullptr;
    return current;
  }

  // The pages exist from the first tick on: watch them from then.
  void Capture() {
    if (m_fromProgram) m_page = static_cast<CWelcomePage*>(theApp.m_pMainWnd);
    if (W || !m_page) return;
    W = m_page->m_hWnd;
    R = m_page->ReadyPage.m_hWnd;
    D = m_page->DonePage.m_hWnd;
    for (HWND page : {W, R, D}) {
      HWND title = page ? ::GetDlgItem(page, IDC_TITLE) : nullptr;
      if (title)
        m_titleFonts.push_back(reinterpret_cast<HFONT>(::SendMessageA(title, WM_GETFONT, 0, 0)));
    }
    if (W) m_welcomeProc = Subclass(W, &WelcomeProc);
    if (R) m_readyProc = Subclass(R, &ReadyProc);
  }
  static WNDPROC Subclass(HWND h, WNDPROC proc) {
    return reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
  }
  // "Next >" runs a whole walk before it returns.
  static LRESULT CALLBACK WelcomeProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    WizardFixture* self = Current();
    const WNDPROC base = self ? self->m_welcomeProc : nullptr;
    if (!base) return 0;
    const bool next = m == WM_COMMAND && LOWORD(wp) == IDOK;
    if (next) ++self->m_walks;
    const LRESULT r = ::CallWindowProcA(base, h, m, wp, lp);
    if (next && Current()) --Current()->m_walks;
    return r;
  }
  // Shown for a walk: its callback is registered by now.
  static LRESULT CALLBACK ReadyProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    WizardFixture* self = Current();
    const WNDPROC base = self ? self->m_readyProc : nullptr;
    if (!base) return 0;
    if (m == WM_SHOWWINDOW && wp && self->m_page) {
      CFileSearch& search = self->m_page->FileSearch;
      if (search.Notify && search.Notify != &OnNotify) {
        self->m_productNotify = search.Notify;
        search.SetNotify(&OnNotify, search.NotifyData);
      }
    }
    return ::CallWindowProcA(base, h, m, wp, lp);
  }
  static void OnNotify(CFileSearch* search, int status, void* data) {
    WizardFixture* self = Current();
    if (self) {
      ++self->m_notifications;
      self->Poll(kNotify);
      for (auto& w : self->m_watchers) w();
    }
    if (self && self->m_productNotify) self->m_productNotify(search, status, data);
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    WizardFixture* self = Current();
    if (!self || self->m_inTick) return;
    self->m_inTick = true;
    self->Capture();
    if (!self->AnswerBox() && self->m_walks == 0) self->Idle();
    self->m_inTick = false;
  }

  // A visible dialog that is no page is a box: looked at once, then OK.
  bool AnswerBox() {
    for (HWND h : desktop::VisibleDialogs()) {
      if (h == W || h == R || h == D) continue;
      if (h != m_box) {
        m_box = h;
        WizardBox box{desktop::Owner(h),
                      desktop::ControlText(h, 0xFFFF),
                      desktop::Text(h),
                      desktop::Owner(h) && !::IsWindowEnabled(desktop::Owner(h)),
                      {}};
        for (HWND v : desktop::VisibleDialogs())
          if (v != h) box.visibleWhileUp.push_back(v);
        m_boxes.push_back(box);
        if (m_next < m_steps.size() && m_steps[m_next].at == kBox) m_steps[m_next++].look(box);
        desktop::Click(h, IDOK);
      }
      return true;
    }
    return false;
  }

  void Idle() {
    ++m_idles;
    const bool took = Poll(kIdle);
    for (auto& w : m_idleWatchers) w();
    m_dryTicks = took ? 0 : m_dryTicks + 1;
    if (m_dryTicks >= kDryTicks && !m_ranDry) {
      m_ranDry = true;
      ::PostQuitMessage(0);  // ends the modal loop, which reports -1
    }
  }

  bool Poll(Moment now) {
    if (m_next >= m_steps.size()) return false;
    const Step& s = m_steps[m_next];
    if (!(s.at & now) || !s.when()) return false;
    const Action act = s.act;  // the step may add steps
    ++m_next;
    act();
    return true;
  }

  std::vector<Step> m_steps;
  std::vector<Action> m_watchers;
  std::vector<Action> m_idleWatchers;
  size_t m_next = 0;
  bool m_ranDry = false;
  bool m_fromProgram = false;
  bool m_inTick = false;
  int m_dryTicks = 0;
  WNDPROC m_welcomeProc = nullptr;
  WNDPROC m_readyProc = nullptr;
  SearchNotify m_productNotify = nullptr;
  HWND m_box = nullptr;
  std::vector<WizardBox> m_boxes;
  std::vector<HFONT> m_titleFonts;
  std::string m_foundFolder;
  int m_results = 0;
};
