// CWinApp: the one application object. Its constructor registers it; the
// entry point runs InitInstance and ends the program when it returns,
// whatever it returns: there is no message loop after it.
#pragma once

#include "platform/framework/MessageMap.h"
#include "platform/win32.h"

class CWnd;

#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  // What the process returns, asked once InitInstance has returned.
  virtual int ExitInstance();

  // The three-dimensional look is drawn by every Windows since 95 itself;
  // kept as a start-up step, it loads nothing.
  BOOL Enable3dControls();

  // The standard help command: the help file named after the program.
  void OnHelp();

  LPCTSTR m_pszAppName = nullptr;
  HINSTANCE m_hInstance = nullptr;
  CWnd* m_pMainWnd = nullptr;

  DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
// The module that holds the program's resources.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
// No dialog template hosts an ActiveX control, so there is nothing to load.
void AfxEnableControlContainer();
// The entry point's work: runs the application object. Returns the exit code.
int AfxWinMain(HINSTANCE hInstance);
