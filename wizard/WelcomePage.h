// CWelcomePage: page 1 and the program's main window, run modally. It holds
// the other pages and the AutoCAD search by value, so every object of the
// wizard lives exactly as long as this one.
#pragma once

#include "fileutil/FileSearch.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/Static.h"
#include "wizard/DonePage.h"
#include "wizard/ReadyPage.h"

class CWelcomePage : public CDialog {
 public:
  explicit CWelcomePage(CWnd* pParent = nullptr);
  ~CWelcomePage() override;

  // Walks drive C: for acad.exe; returns when the whole drive is done.
  void StartAcadSearch();
  // The search's notification: the folder of the latest match that is
  // AutoCAD 2004's own (install/AcadIdentity.h) goes to the ready page,
  // then pending window messages are dispatched.
  static void OnAcadSearchNotify(CFileSearch* pSearch, int nStatus, void* pData);

  CFont TitleFont;
  CReadyPage ReadyPage;
  CDonePage DonePage;
  CStatic TitleStatic;
  HICON Icon;
  CFileSearch FileSearch;

  // The walks on the stack: the one Next started and those nested in it by
  // Back and Next. At the bound, on the deepest tree a path allows, they
  // take about 1 MB of the 2 MB stack (docs/architecture.md).
  static constexpr int kMaxRunningWalks = 8;
  int RunningWalks = 0;

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;

 public:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnPaint();
  HCURSOR OnQueryDragIcon();
  void OnDestroy();
};
