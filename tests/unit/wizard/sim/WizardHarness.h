// Runs the whole wizard on the stand-in the way a user would: the welcome
// page's modal loop runs for real, and each time it waits for input the
// next scripted step acts (clicks, close requests, keys). A scenario that
// runs out of steps while the wizard is still up has failed to end it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SimTempDrive.h"
#include "resources/resource.h"
#include "wizard/SetupApp.h"
#include "wizard/WelcomePage.h"

class WizardFixture : public ::testing::Test {
 protected:
  // The drive lives from SetUp to TearDown: a test may run the pair again
  // for a fresh machine.
  void SetUp() override {
    m_drive.emplace("qm-wizard");
    ASSERT_FALSE(Root().empty());
    m_drive->MakeFolder("addin");
    ASSERT_TRUE(SimSetCurrentDirectory("C:\\addin"));
  }
  void TearDown() override {
    SimSetIdleHook(nullptr);
    m_drive.reset();
  }

  const std::string& Root() const { return m_drive->Root(); }

  // Everything "Install It" needs to succeed: acad.exe for the search to
  // find, its support folder with ACAD.RX, the release key, one add-in file.
  void SeedAutoCad() {
    m_drive->PutFile("AutoCAD/acad.exe", "MZ");
    m_drive->PutFile("AutoCAD/support/ACAD.RX", "acad.arx\n");
    m_drive->PutFile("addin/quillmark.arx", "arx");
    SimRegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Autodesk\\AutoCAD\\R16.0");
  }

  void Then(std::function<void()> step) { m_steps.push_back(std::move(step)); }

  struct Outcome {
    INT_PTR result;  // what DoModal gave
    bool ranDry;     // the loop waited for input after the last step
  };

  // The welcome page run modally as the main window, as InitInstance does,
  // with the page handles captured once it is up.
  Outcome RunWizard() {
    size_t next = 0;
    bool dry = false;
    CWelcomePage page;
    m_page = &page;
    SimSetIdleHook([&] {
      if (next == 0) Capture();
      if (next < m_steps.size()) {
        m_steps[next++]();
        return true;
      }
      dry = true;
      return false;
    });
    theApp.m_pMainWnd = &page;
    INT_PTR result = page.DoModal();
    theApp.m_pMainWnd = nullptr;
    SimSetIdleHook(nullptr);
    m_page = nullptr;
    return Outcome{result, dry};
  }

  void Capture() {
    W = m_page->m_hWnd;
    R = m_page->ReadyPage.m_hWnd;
    D = m_page->DonePage.m_hWnd;
  }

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

  std::vector<std::function<void()>> m_steps;
  CWelcomePage* m_page = nullptr;
  HWND W = nullptr;
  HWND R = nullptr;
  HWND D = nullptr;

 private:
  std::optional<CSimTempDrive> m_drive;
};
