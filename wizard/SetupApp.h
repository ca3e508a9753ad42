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
};

extern CSetupApp theApp;
