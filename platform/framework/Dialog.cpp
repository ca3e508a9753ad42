#include "platform/framework/Dialog.h"

#include "platform/framework/App.h"

namespace {

HWND MainWindowHandle(const CWnd* except) {
  CWinApp* app = AfxGetApp();
  if (!app || !app->m_pMainWnd || app->m_pMainWnd == except) return nullptr;
  return app->m_pMainWnd->m_hWnd;
}

// The pages' templates stand at 0,0 without a centring style: an unowned
// dialog is put in the middle of the work area, so every page comes up at
// the same place.
void CenterInWorkArea(HWND hWnd) {
  RECT work;
  RECT rect;
  if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) return;
  if (!::GetWindowRect(hWnd, &rect)) return;
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  int x = work.left + (work.right - work.left - width) / 2;
  int y = work.top + (work.bottom - work.top - height) / 2;
  if (x < work.left) x = work.left;
  if (y < work.top) y = work.top;
  ::SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog of the framework that a message's window belongs to, or null.
HWND BoundDialogOf(HWND hWnd) {
  if (!hWnd) return nullptr;
  HWND root = ::GetAncestor(hWnd, GA_ROOT);
  if (!root) return nullptr;
  return CWnd::FromHandle(root) ? root : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  HWND hDlg = pDX->m_pDlgWnd->m_hWnd;
  if (HWND hCtrl = ::GetDlgItem(hDlg, nIDC)) rControl.Attach(hCtrl, hDlg);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

HWND CDialog::CreateFromTemplate(HWND hOwner) {
  LPCSTR name = MAKEINTRESOURCEA(m_nIDHelp);
  HINSTANCE inst = AfxFindResourceHandle(name, RT_DIALOG);
  HRSRC res = ::FindResourceA(inst, name, RT_DIALOG);
  if (!res) return nullptr;
  HGLOBAL mem = ::LoadResource(inst, res);
  const void* tmpl = mem ? ::LockResource(mem) : nullptr;
  if (!tmpl) return nullptr;
  m_bCenterOnInit = hOwner == nullptr;
  HWND h = ::CreateDialogIndirectParamA(inst, static_cast<LPCDLGTEMPLATEA>(tmpl), hOwner,
                                        &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  // A dialog that went during WM_INITDIALOG may still hand back its old
  // handle; its binding went with the window, at WM_NCDESTROY.
  if (h && !::IsWindow(h)) h = nullptr;
  return h;
}

INT_PTR CDialog::DoModal() {
  m_bInModalLoop = true;
  m_bEndRequested = false;
  m_nModalResult = -1;
  HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : MainWindowHandle(this);
  if (!CreateFromTemplate(owner)) {
    m_bInModalLoop = false;
    return -1;
  }
  // A modal dialog is shown whatever its template says; one that cannot be
  // seen could never be answered, so its loop is not run.
  if (!m_bEndRequested && !::IsWindowVisible(m_hWnd)) ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
  if (!m_bEndRequested && !::IsWindowVisible(m_hWnd)) {
    m_bInModalLoop = false;
    DestroyWindow();
    return -1;
  }
  // End requests are acted on only here, between two messages, never in
  // the middle of an action that dispatches messages itself. A loop whose
  // window is gone has nothing left to run for.
  while (!m_bEndRequested && m_hWnd) {
    MSG msg;
    BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {  // WM_QUIT: the program ends
      m_nModalResult = -1;
      break;
    }
    HWND dlg = BoundDialogOf(msg.hwnd);
    if (!dlg || !::IsDialogMessageA(dlg, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  m_bInModalLoop = false;
  if (m_hWnd) {
    ::ShowWindow(m_hWnd, SW_HIDE);
    DestroyWindow();
  }
  return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDHelp = nIDTemplate;
  HWND owner = pParentWnd ? pParentWnd->m_hWnd : MainWindowHandle(this);
  return CreateFromTemplate(owner) != nullptr;
}

void CDialog::EndDialog(int nResult) {
  if (m_bInModalLoop) {
    m_nModalResult = nResult;
    m_bEndRequested = true;
  }
  if (m_hWnd) ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
  CDataExchange dx(this);
  DoDataExchange(&dx);
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::IsDisabledControl(UINT nID) const {
  HWND ctrl = ::GetDlgItem(m_hWnd, static_cast<int>(nID));
  return ctrl && !::IsWindowEnabled(ctrl);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    CDialog* dlg = reinterpret_cast<CDialog*>(lParam);  // what CreateFromTemplate passes
    // Bound before OnInitDialog, which works through m_hWnd.
    dlg->Attach(hDlg);
    if (dlg->m_bCenterOnInit) CenterInWorkArea(hDlg);
    return dlg->OnInitDialog();
  }
  CWnd* wnd = CWnd::FromHandle(hDlg);
  if (!wnd) return FALSE;  // messages before WM_INITDIALOG or after the end
  if (message == WM_NCDESTROY) {
    Unbind(hDlg);
    return FALSE;
  }
  return static_cast<CDialog*>(wnd)->HandleMessage(message, wParam, lParam);
}

INT_PTR CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HELP) {
    message = WM_COMMAND;
    wParam = MAKEWPARAM(ID_HELP, 0);
    lParam = 0;
  }
  if (message == WM_COMMAND) {
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    // A disabled button never acts, whether the command comes from a
    // posted click, a key or a close request.
    if (IsDisabledControl(id)) return TRUE;
    if (OnCmdMsg(id, code)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code);
  }
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) return FALSE;
  if (message == WM_QUERYDRAGICON) return result;  // returned directly, not via DWLP_MSGRESULT
  // A handler that destroyed the window leaves m_hWnd null: the call then
  // sets nothing, as there is nothing left to set.
  ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
  return TRUE;
}
