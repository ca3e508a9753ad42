#include "platform/framework/Wnd.h"

#include <map>

#include "platform/framework/App.h"

namespace {

struct Binding {
  CWnd* object;
  HWND ownerDialog;
};

// Permanent map of bound windows. A function-local static, so it exists
// before any global window object needs it.
std::map<HWND, Binding>& HandleMap() {
  static std::map<HWND, Binding> map;
  return map;
}

}  // namespace

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWnd::~CWnd() {
  // Unbind first, so the destruction's messages find no half-gone object.
  if (m_hWnd) {
    HWND h = m_hWnd;
    Unbind(h);
    ::DestroyWindow(h);
  }
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  auto it = HandleMap().find(hWnd);
  return it == HandleMap().end() ? nullptr : it->second.object;
}

void CWnd::Attach(HWND hWnd, HWND hOwnerDialog) {
  m_hWnd = hWnd;
  HandleMap()[hWnd] = Binding{this, hOwnerDialog};
}

void CWnd::Unbind(HWND hWnd) {
  auto& map = HandleMap();
  for (auto it = map.begin(); it != map.end();) {
    if (it->first == hWnd || it->second.ownerDialog == hWnd) {
      it->second.object->m_hWnd = nullptr;
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  if (!m_hWnd) return FALSE;
  return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const { return m_hWnd ? ::IsWindowVisible(m_hWnd) : FALSE; }

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND h = m_hWnd;
  BOOL ok = ::DestroyWindow(h);
  // WM_NCDESTROY normally unbinds; make sure a destroyed window never
  // stays in the map.
  if (ok) Unbind(h);
  return ok;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::IsIconic() const { return m_hWnd ? ::IsIconic(m_hWnd) : FALSE; }

void CWnd::GetClientRect(LPRECT lpRect) const {
  if (!m_hWnd || !::GetClientRect(m_hWnd, lpRect)) *lpRect = RECT{0, 0, 0, 0};
}

LRESULT CWnd::Default() {
  if (m_pCurrentMsg) m_pCurrentMsg->bDefault = true;
  return 0;
}

void CWnd::OnDestroy() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) ::PostQuitMessage(0);
  Default();
}

// Commands take the command route (OnCmdMsg); this is every other message.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const AFX_MSGMAP_ENTRY* entry = FindEntry(message, 0, 0);
  if (!entry) return FALSE;
  CurrentMessage current{message, wParam, lParam, false};
  CurrentMessage* outer = m_pCurrentMsg;
  m_pCurrentMsg = &current;
  *pResult = CallEntry(entry);
  m_pCurrentMsg = outer;
  return !current.bDefault;
}
