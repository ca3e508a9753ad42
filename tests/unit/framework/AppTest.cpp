// The application object: the entry point's run of it, its registration,
// the commands routed to it, and the end of the program when its main
// window goes.
#include <gtest/gtest.h>

#include <memory>

#include "Desktop.h"
#include "TestPlatform.h"
#include "platform/framework/App.h"
#include "platform/framework/Dialog.h"
#include "resources/resource.h"

namespace {

// Records what the entry point asked of it.
class CRecordingApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    ++runs;
    resourcesFrom = AfxFindResourceHandle(MAKEINTRESOURCEA(IDD_READY), RT_DIALOG);
    return FALSE;
  }
  int ExitInstance() override { return 7; }
  int runs = 0;
  HINSTANCE resourcesFrom = nullptr;
};

// Handles one command of its own, as CSetupApp handles the help command.
class CCommandApp : public CWinApp {
 public:
  void OnFortyTwo() { ++commands; }
  int commands = 0;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandApp, CWinApp)
ON_COMMAND(4242, &CCommandApp::OnFortyTwo)
END_MESSAGE_MAP()

bool QuitPending() {
  MSG m;
  return PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

class App : public ::testing::Test {
 protected:
  void SetUp() override { ResetPlatform(); }
  void TearDown() override {
    desktop::DiscardPending();
    ResetPlatform();
  }
};

}  // namespace

TEST_F(App, TheEntryPointRunsInitInstanceAndGivesWhatExitInstanceGives) {
  EXPECT_EQ(-1, AfxWinMain(nullptr));  // no application object: nothing to run
  CRecordingApp app;
  EXPECT_EQ(7, AfxWinMain(nullptr));
  EXPECT_EQ(1, app.runs);
  EXPECT_EQ(GetModuleHandleA(nullptr), app.m_hInstance);
  EXPECT_EQ(app.m_hInstance, app.resourcesFrom);
  // The instance the process entry point was given, when it was given one.
  HINSTANCE given = GetModuleHandleA(nullptr);
  app.m_hInstance = nullptr;
  EXPECT_EQ(7, AfxWinMain(given));
  EXPECT_EQ(given, app.m_hInstance);
  // The base class runs and ends too, and no message loop follows.
  CWinApp plain;
  EXPECT_EQ(0, AfxWinMain(nullptr));
}

TEST_F(App, ResourcesComeFromTheProgramWithOrWithoutAnApplication) {
  EXPECT_EQ(GetModuleHandleA(nullptr), AfxFindResourceHandle(MAKEINTRESOURCEA(1), RT_DIALOG));
  CWinApp app;  // not run yet: no instance handle of its own
  EXPECT_EQ(GetModuleHandleA(nullptr), AfxFindResourceHandle(MAKEINTRESOURCEA(1), RT_DIALOG));
}

TEST_F(App, TheLastApplicationObjectMadeIsTheApplication) {
  auto first = std::make_unique<CWinApp>();
  CWinApp second;
  EXPECT_EQ(&second, AfxGetApp());
  first.reset();  // one that is not the application goes: the application stays
  EXPECT_EQ(&second, AfxGetApp());
}

TEST_F(App, ACommandTheDialogLacksGoesToTheApplication) {
  CCommandApp app;
  CDialog dlg(IDD_READY);
  ASSERT_TRUE(dlg.Create(IDD_READY));
  SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(4242, 0), 0);
  EXPECT_EQ(1, app.commands);
  SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(4243, 0), 0);  // nobody's: nothing happens
  EXPECT_EQ(1, app.commands);
  EXPECT_TRUE(IsWindow(dlg.m_hWnd));
}

TEST_F(App, WithoutAnApplicationACommandGoesNowhereAndNoWindowEndsTheProgram) {
  ASSERT_EQ(nullptr, AfxGetApp());
  {
    CDialog dlg(IDD_READY);
    ASSERT_TRUE(dlg.Create(IDD_READY));
    SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(4242, 0), 0);
    EXPECT_TRUE(IsWindow(dlg.m_hWnd));
    EXPECT_TRUE(dlg.DestroyWindow());
  }
  EXPECT_FALSE(QuitPending());
}

// The main window's end is the program's end; any other window's is not.
TEST_F(App, OnlyTheMainWindowsEndEndsTheProgram) {
  CWinApp app;
  CDialog other(IDD_DONE);
  ASSERT_TRUE(other.Create(IDD_DONE));
  other.DestroyWindow();
  EXPECT_FALSE(QuitPending());
  CDialog main(IDD_READY);
  ASSERT_TRUE(main.Create(IDD_READY));
  app.m_pMainWnd = &main;
  main.DestroyWindow();
  app.m_pMainWnd = nullptr;
  EXPECT_TRUE(QuitPending());
}
