// CDialog: a dialog page made from a template of the program's resources,
// run modally (DoModal, with the framework's own loop) or modeless (Create).
// All dialogs share one dialog procedure, which routes each message through
// the object's message map.
#pragma once

#include "platform/framework/Wnd.h"

class CDialog;

// Binds dialog controls to member objects while a dialog initialises.
class CDataExchange {
 public:
  explicit CDataExchange(CDialog* pDlg) : m_pDlgWnd(pDlg) {}
  CDialog* m_pDlgWnd;
};

// Attaches control nIDC of the dialog to rControl, when the dialog has one
// (a second exchange binds the same control again); the binding lasts until
// the dialog's window goes.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  // Creates the window and runs the modal loop until the dialog ends
  // (the result given to EndDialog) or the thread gets WM_QUIT (-1).
  // -1 also when the window cannot be created.
  INT_PTR DoModal();
  // Creates a modeless dialog. The owner is pParentWnd's window; a parent
  // object without a window gives an unowned dialog, a null parent the main
  // window. Nonzero when the window exists.
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  // Hides the dialog; on a modal dialog also asks its loop to end with
  // nResult, which happens when control is back in the loop.
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);

  UINT m_nIDHelp;
  CWnd* m_pParentWnd;

 private:
  HWND CreateFromTemplate(HWND hOwner);
  static INT_PTR CALLBACK DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  BOOL IsDisabledControl(UINT nID) const;

  bool m_bCenterOnInit = false;  // unowned: centred in the work area
  bool m_bInModalLoop = false;
  bool m_bEndRequested = false;
  int m_nModalResult = -1;

  DECLARE_MESSAGE_MAP()
};
