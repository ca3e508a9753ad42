#include "Toggle.h"

#include "Windows.h"

namespace {

// Only the window's visibility is looked at between clicks: it is read from
// the window manager, not asked of the product, so it costs the product
// nothing and is seen at once.
bool WaitShown(HWND shown, HWND hidden, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!IsWindowVisible(shown) || IsWindowVisible(hidden)) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(1);
  }
  return true;
}

}  // namespace

bool ToggleBackNext(DWORD processId, int times, DWORD timeoutMs, std::string* why) {
  HWND welcome = nullptr, ready = nullptr;
  for (HWND page : DialogsOf(processId)) {
    const std::string name = PageName(page);
    if (name == "welcome") welcome = page;
    if (name == "ready") ready = page;
  }
  if (!welcome || !ready || !IsWindowVisible(ready) || IsWindowVisible(welcome)) {
    *why = "the ready page is not the one page up";
    return false;
  }
  HWND back = GetDlgItem(ready, 1002), next = GetDlgItem(welcome, IDOK);
  for (int i = 1; i <= times; ++i) {
    PostClick(back);
    if (!WaitShown(welcome, ready, timeoutMs)) {
      *why = "Back " + std::to_string(i) + " was not answered";
      return false;
    }
    PostClick(next);
    if (!WaitShown(ready, welcome, timeoutMs)) {
      *why = "Next " + std::to_string(i) + " was not answered";
      return false;
    }
  }
  return true;
}
