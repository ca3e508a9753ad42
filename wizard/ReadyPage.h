// CReadyPage: page 2, "Install It". A modeless, unowned page. It reaches
// the welcome page only through OwnerWindow, the welcome page's window
// turned back into the object by CWnd::FromHandle, and the done page as a
// member of the welcome page.
#pragma once

#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/Static.h"
#include "platform/framework/String.h"

class CReadyPage : public CDialog {
 public:
  explicit CReadyPage(CWnd* pParent = nullptr);
  ~CReadyPage() override;

  // Stores the welcome page's window and creates this page's window,
  // hidden and unowned. Nonzero when the window exists.
  BOOL CreatePage(HWND owner);
  // The only way in for the AutoCAD search.
  void SetAcadFolder(CString folder);
  // The installation. Hides this page, then shows the done page when it
  // went through, or this page again when it was abandoned after a warning;
  // when the page to show cannot be shown, the wizard ends instead.
  void RunInstall();

  // What the last Install It came to; the process's exit code tells it.
  enum Outcome { kNotTried, kInstalled, kAbandoned };
  Outcome InstallOutcome = kNotTried;

  HWND OwnerWindow = nullptr;
  CFont TitleFont;
  CString AcadFolder;
  CStatic TitleStatic;

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;

 public:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnBack();
};
