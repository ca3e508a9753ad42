// Shared set-up of the window contract tests: dialogs made from the
// templates of data/windows_test.rc, which this program carries as its own
// resources, and a dialog procedure that records what reaches it. The same
// source runs on the stand-in and on the system.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Desktop.h"
#include "TestPlatform.h"
#include "platform/win32.h"

namespace contract {

struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool visible;  // the window's visibility when the message arrived
};

inline std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

// Whether RecordingProc ends the dialog on IDOK/IDCANCEL, as a dialog
// procedure would.
inline bool& EndOnCommand() {
  static bool end = false;
  return end;
}

inline INT_PTR CALLBACK RecordingProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  Log().push_back(Seen{h, m, wp, lp, IsWindowVisible(h) != FALSE});
  if (m == WM_INITDIALOG) return TRUE;
  if (m == WM_COMMAND && EndOnCommand() && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
    EndDialog(h, LOWORD(wp));
    return TRUE;
  }
  return FALSE;
}

inline std::vector<Seen> Messages(HWND h, UINT message) {
  std::vector<Seen> r;
  for (const Seen& s : Log())
    if (s.hwnd == h && s.message == message) r.push_back(s);
  return r;
}

inline std::vector<Seen> Commands(HWND h) { return Messages(h, WM_COMMAND); }

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    EndOnCommand() = false;
  }
  // Every dialog a test made goes, so the next one starts on an empty desk.
  void TearDown() override {
    for (HWND h : desktop::Dialogs()) DestroyWindow(h);
    desktop::Pump();
    desktop::DiscardPending();
    ResetPlatform();
  }

  // A dialog from the template, made as the program makes its pages.
  static HWND Create(int templateId, HWND parent = nullptr, DLGPROC proc = RecordingProc) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    HRSRC res = FindResourceA(inst, MAKEINTRESOURCEA(templateId), RT_DIALOG);
    const void* bytes = res ? LockResource(LoadResource(inst, res)) : nullptr;
    if (!bytes) return nullptr;
    return CreateDialogIndirectParamA(inst, static_cast<LPCDLGTEMPLATEA>(bytes), parent, proc, 0);
  }
};

}  // namespace contract
