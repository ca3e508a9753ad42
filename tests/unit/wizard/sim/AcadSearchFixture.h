// The whole wizard on the stand-in, driven as a user would: a script of
// steps, each taken when its condition holds, polled whenever the program
// looks at its message queue (the walk's pump) or waits for input (the
// modal loop). Drive C: is a fresh temp folder with the add-in's folder as
// current folder and AutoCAD's registry entries pointing at C:\Reg.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SimTempDrive.h"
#include "resources/resource.h"
#include "wizard/SetupApp.h"
#include "wizard/WelcomePage.h"

class WizardScript : public ::testing::Test, protected CSimTempDrive {
 protected:
  struct Step {
    std::string what;
    std::function<bool()> when;
    std::function<void()> act;
  };

  WizardScript() : CSimTempDrive("qm-wizard") {}
  void SetUp() override {
    ASSERT_FALSE(Root().empty());
    MakeFolder("addin");
    PutFile("addin/quillmark.arx", "arx");
    ASSERT_TRUE(SimSetCurrentDirectory("C:\\addin"));
    MakeFolder("Reg/support");
    SimRegSetString(HKEY_LOCAL_MACHINE, "Software\\Autodesk\\AutoCAD\\R16.0\\ACAD-201:409",
                    "AcadLocation", "C:\\Reg");
  }
  void TearDown() override {
    SimSetIdleHook(nullptr);
    SimSetPeekHook(nullptr);
  }

  void Then(const std::string& what, std::function<bool()> when, std::function<void()> act) {
    m_steps.push_back(Step{what, std::move(when), std::move(act)});
  }
  // Runs at every look at the queue, after the script has had its turn.
  void Watch(std::function<void()> watcher) { m_watchers.push_back(std::move(watcher)); }

  // Runs the wizard modally until it ends; every step must have been taken.
  INT_PTR Run(CWelcomePage& welcome) {
    m_welcome = &welcome;
    SimSetPeekHook([this](int) {
      ++m_peeks;
      Poll();
      for (auto& w : m_watchers) w();
    });
    SimSetIdleHook([this] {
      ++m_idles;
      m_idle = true;
      bool acted = Poll();
      m_idle = false;
      return acted;
    });
    // The main window, as InitInstance makes it: its end ends the program.
    theApp.m_pMainWnd = &welcome;
    INT_PTR result = welcome.DoModal();
    theApp.m_pMainWnd = nullptr;
    SimSetIdleHook(nullptr);
    SimSetPeekHook(nullptr);
    for (size_t i = m_next; i < m_steps.size(); ++i) ADD_FAILURE() << "step not taken: " << m_steps[i].what;
    return result;
  }

  // Page windows, as the objects hold them (null once destroyed).
  HWND Welcome() const { return m_welcome->m_hWnd; }
  HWND Ready() const { return m_welcome->ReadyPage.m_hWnd; }
  HWND Done() const { return m_welcome->DonePage.m_hWnd; }
  bool Visible(HWND h) const { return h && IsWindowVisible(h); }
  // Without letter case, as the file system compares it: the walk reports
  // names as the listing spells them.
  std::string AcadFolder() const { return Lower(m_welcome->ReadyPage.AcadFolder.GetString()); }
  static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
  }
  int Results() const { return m_welcome->FileSearch.GetCount(); }
  bool InWalk() const { return !m_idle; }

  CWelcomePage* m_welcome = nullptr;
  int m_peeks = 0;
  int m_idles = 0;

 private:
  bool Poll() {
    if (m_next >= m_steps.size() || !m_steps[m_next].when()) return false;
    Step& s = m_steps[m_next++];
    s.act();
    return true;
  }
  std::vector<Step> m_steps;
  std::vector<std::function<void()>> m_watchers;
  size_t m_next = 0;
  bool m_idle = false;
};
