// Shared set-up of the stand-in's window tests: a fresh stand-in with the
// test resources of data/windows_test.res, and a dialog procedure that
// records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sim/Control.h"
#include "platform/win32.h"

namespace simtest {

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

// Records every message; handles WM_INITDIALOG (TRUE) and, when asked, ends
// the dialog on IDOK/IDCANCEL as a dialog procedure would.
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

inline std::vector<Seen> Commands(HWND h) {
  std::vector<Seen> r;
  for (const Seen& s : Log())
    if (s.hwnd == h && s.message == WM_COMMAND) r.push_back(s);
  return r;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SimReset();
    Log().clear();
    EndOnCommand() = false;
    std::ifstream in(QM_TEST_DATA "/windows_test.res", std::ios::binary);
    image_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_FALSE(image_.empty()) << "data/windows_test.res missing";
    SimSetResourceImage(image_.data(), image_.size());
  }
  void TearDown() override { SimReset(); }

  // A dialog from the template, made as the program makes its pages.
  HWND Create(int templateId, HWND parent = nullptr, DLGPROC proc = RecordingProc) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    HRSRC res = FindResourceA(inst, MAKEINTRESOURCE(templateId), RT_DIALOG);
    const void* bytes = res ? LockResource(LoadResource(inst, res)) : nullptr;
    if (!bytes) return nullptr;
    return CreateDialogIndirectParamA(inst, static_cast<LPCDLGTEMPLATEA>(bytes), parent, proc, 0);
  }

  std::vector<char> image_;
};

}  // namespace simtest
