// GDI wrappers: CFont owns one font handle and deletes it; CClientDC and
// CPaintDC own a device context for the length of one use.
#pragma once

#include "platform/win32.h"

class CWnd;

class CGdiObject {
 public:
  CGdiObject() = default;
  ~CGdiObject() { DeleteObject(); }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  // Takes ownership; a handle held before is deleted.
  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  // Deletes the handle held, if any. FALSE when there was none or the
  // deletion failed.
  BOOL DeleteObject();
  HGDIOBJ GetSafeHandle() const { return m_hObject; }

  HGDIOBJ m_hObject = nullptr;
};

class CFont : public CGdiObject {};

// A device context that this object does not own.
class CDC {
 public:
  CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC GetSafeHdc() const { return m_hDC; }
  // A DC that could not be had gives 0 and draws nothing, as the calls do.
  int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }
  BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

  HDC m_hDC = nullptr;
};

// The client-area device context of a window, released when it goes.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC();

 private:
  HWND m_hWnd;
};

// One painting of a window: BeginPaint here, EndPaint when it goes.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC();

  PAINTSTRUCT m_ps{};

 private:
  HWND m_hWnd;
};
