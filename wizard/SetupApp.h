// CSetupApp: the application object. It runs the wizard from InitInstance
// and then lets the program end.
#pragma once

#include "platform/framework/App.h"

class CSetupApp : public CWinApp {
 public:
  CSetupApp();
  ~CSetupApp() override;

  DECLARE_MESSAGE_MAP()

 public:
  // Runs the wizard to its end; always FALSE, so no message loop follows.
  BOOL InitInstance() override;
  // The process's exit code, so that a deployment script can tell what
  // happened (README.md lists them).
  int ExitInstance() override;

  // Installed: the add-in's files are in AutoCAD's support folder.
  static constexpr int kExitInstalled = 0;
  // Not installed, and nothing tried: the wizard was left before Install It
  // (or could not come up); the machine is as it was.
  static constexpr int kExitNotInstalled = 1;
  // Not installed: Install It was tried and abandoned after a warning, and
  // no later try went through; the marker value or the load list record
  // may already be written.
  static constexpr int kExitFailed = 2;

 private:
  int m_exitCode = kExitNotInstalled;
};

extern CSetupApp theApp;
