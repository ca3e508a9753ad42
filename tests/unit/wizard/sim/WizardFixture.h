// The whole wizard on the stand-in, driven as a user would. Drive C: is a
// fresh temporary folder with C:\addin, the add-in's folder, as the current
// folder; the registry is empty until a Seed... helper puts AutoCAD there.
//
// A test writes a script of steps, "when X, do Y", taken in order and each
// once:
//   AtIdle          when the modal loop waits for input
//   AtNotify        when the walk of drive C: looks at the message queue,
//                   which it does at every search notification
//   AtIdleOrNotify  at whichever of the two comes first
//   AtBox           while a warning box is up; the step gives its answer
// A step may also wait until a condition holds. Run() shows the welcome page
// modally as the main window, as InitInstance does, and fails the test when
// a step was never taken or the wizard was still up after the last one.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SimTempDrive.h"
#include "resources/resource.h"
#include "wizard/SetupApp.h"
#include "wizard/WelcomePage.h"

class WizardFixture : public ::testing::Test, protected CSimTempDrive {
 protected:
  using Condition = std::function<bool()>;
  using Action = std::function<void()>;
  using Answer = std::function<int(const SimMessageBoxRecord& box)>;

  WizardFixture() : CSimTempDrive("qm-wizard") {}
  void SetUp() override {
    ASSERT_FALSE(Root().empty());
    MakeFolder("addin");
    ASSERT_TRUE(SimSetCurrentDirectory("C:\\addin"));
  }
  void TearDown() override { ClearHooks(); }

  // AutoCAD where the walk finds it: C:\AutoCAD\acad.exe with its support
  // folder and ACAD.RX, the release key for the marker, one add-in file.
  void SeedAutoCadOnDrive() {
    PutFile("AutoCAD/acad.exe", "MZ");
    PutFile("AutoCAD/support/ACAD.RX", "acad.arx\n");
    PutFile("addin/quillmark.arx", "arx");
    SimRegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Autodesk\\AutoCAD\\R16.0");
  }
  // AutoCAD known to the registry only: the default product key names
  // C:\Reg, whose support folder is empty; one add-in file.
  void SeedAutoCadInRegistry() {
    PutFile("addin/quillmark.arx", "arx");
    MakeFolder("Reg/support");
    SimRegSetString(HKEY_LOCAL_MACHINE, "Software\\Autodesk\\AutoCAD\\R16.0\\ACAD-201:409",
                    "AcadLocation", "C:\\Reg");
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
  void AtBox(const std::string& what, Answer answer) {
    m_steps.push_back(Step{what, kBox, Always, nullptr, std::move(answer)});
  }
  // Runs at every look at the queue from the walk, after the script's turn.
  void Watch(Action watcher) { m_watchers.push_back(std::move(watcher)); }

  // The wizard from its first page until it ends; what DoModal gave.
  INT_PTR Run() {
    INT_PTR result = -1;
    {
      CWelcomePage page;
      m_page = &page;
      SimSetPeekHook([this](int) {
        ++m_peeks;
        Capture();
        Poll(kNotify);
        for (auto& w : m_watchers) w();
      });
      SimSetIdleHook([this] {
        ++m_idles;
        Capture();
        if (Poll(kIdle)) return true;
        m_ranDry = true;
        return false;
      });
      SimSetMessageBoxHook([this](const SimMessageBoxRecord& box) {
        if (m_next >= m_steps.size() || m_steps[m_next].at != kBox) return -1;
        const Answer answer = m_steps[m_next++].answer;
        return answer(box);
      });
      // The main window, as InitInstance makes it: its end ends the program.
      theApp.m_pMainWnd = &page;
      result = page.DoModal();
      theApp.m_pMainWnd = nullptr;
      ClearHooks();
      m_foundFolder = page.ReadyPage.AcadFolder.GetString();
      m_results = page.FileSearch.GetCount();
      m_page = nullptr;
    }
    for (size_t i = m_next; i < m_steps.size(); ++i)
      ADD_FAILURE() << "step not taken: " << m_steps[i].what;
    if (m_ranDry) ADD_FAILURE() << "the wizard was still up after the last step";
    return result;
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
  static bool Visible(HWND h) { return h && IsWindowVisible(h); }

  // The page on the screen: W, R or D, N for none; '?' for more than one.
  char State() const {
    std::vector<HWND> visible = SimVisibleTopLevels();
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

  CWelcomePage* m_page = nullptr;  // during Run only
  int m_peeks = 0;                 // looks at the queue from the walk
  int m_idles = 0;                 // waits for input of the modal loop

 private:
  enum Moment { kIdle = 1, kNotify = 2, kBox = 4 };
  struct Step {
    std::string what;
    int at;
    Condition when;
    Action act;
    Answer answer;
  };
  static bool Always() { return true; }

  void ClearHooks() {
    SimSetIdleHook(nullptr);
    SimSetPeekHook(nullptr);
    SimSetMessageBoxHook(nullptr);
  }
  void Capture() {
    if (W || !m_page) return;
    W = m_page->m_hWnd;
    R = m_page->ReadyPage.m_hWnd;
    D = m_page->DonePage.m_hWnd;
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
  size_t m_next = 0;
  bool m_ranDry = false;
  std::string m_foundFolder;
  int m_results = 0;
};
