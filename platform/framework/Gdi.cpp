/*
 * Pairs each GDI handle or device context with the call that gives it back: CGdiObject deletes
 * what it holds, and the two DC classes release theirs in their destructors.
 */
#include "platform/framework/Gdi.h"

#include "platform/framework/Wnd.h"

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  DeleteObject();
  m_hObject = hObject;
  return hObject != nullptr;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach clears the member before the delete runs, so a second call finds null.
  return ::DeleteObject(Detach());
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) { m_hDC = ::GetDC(m_hWnd); }

CClientDC::~CClientDC() {
  if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
}

// Only a window's own WM_PAINT handler makes one, so the window exists.
CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }

CPaintDC::~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }
