// CWnd: a C++ object bound to one window handle. The handle map turns a
// window handle back into the very object the window was created through;
// a window the framework did not bind has no object.
#pragma once

#include "platform/framework/MessageMap.h"
#include "platform/win32.h"

class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;

  // The bound object of a window, or null when the window has none
  // (never bound, or already destroyed).
  static CWnd* FromHandle(HWND hWnd);

  // Binds this object, which has no window yet, to a window and enters it
  // into the handle map. hOwnerDialog is the dialog a control belongs to
  // (null for a top-level window): when that dialog goes, the control's
  // binding goes with it. The binding ends when the window goes.
  void Attach(HWND hWnd, HWND hOwnerDialog = nullptr);

  BOOL ShowWindow(int nCmdShow);
  // FALSE for an object without a window.
  BOOL IsWindowVisible() const;
  // Destroys the window; does nothing (FALSE) when the object has none.
  BOOL DestroyWindow();
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL IsIconic() const;
  void GetClientRect(LPRECT lpRect) const;

  // Asks for the default processing of the message being handled. In a
  // dialog that processing runs when the handler has returned; a command
  // gets none.
  LRESULT Default();

  // The message currently being handled by this window's map.
  struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool bDefault;  // set by Default()
  };

 protected:
  // Base handling of WM_DESTROY: the main window's end ends the program.
  void OnDestroy();

  // Runs this window's handler for a message. Returns TRUE when a handler
  // ran and the default processing was not asked for; *pResult gets the
  // handler's result.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // A window is leaving: unbind it and every control bound inside it.
  static void Unbind(HWND hWnd);

  CurrentMessage* m_pCurrentMsg = nullptr;

  DECLARE_MESSAGE_MAP()
};
