/*
 * Finds another process's windows and reads them. The enumeration callbacks fill a list handed
 * over through their LPARAM; TopWindowsOf narrows by process, DialogsOf by class, and VisiblePages
 * and VisibleBoxes split the visible dialogs by caption. WindowText is where the other process
 * itself has to answer, so a caption test can take up to kAnswerMs per window.
 */
#include "Windows.h"

const char* const kWizardCaption = "Quillmark - Install Wizard";
const char* const kWarningCaption = "Waring";

namespace {

const UINT kAnswerMs = 2000;

struct Search {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTop(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId) search->found.push_back(window);
  // TRUE keeps the enumeration going; FALSE would end it at this window.
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
  auto* list = reinterpret_cast<std::vector<HWND>*>(param);
  // EnumChildWindows also visits deeper descendants, so only those whose parent is the first entry
  // are kept.
  if (GetParent(window) == reinterpret_cast<HWND>(list->front())) list->push_back(window);
  return TRUE;
}

}  // namespace

std::string WindowText(HWND window) {
  char buffer[1024];
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                           SMTO_ABORTIFHUNG, kAnswerMs, &copied))
    return std::string();
  // The answer to WM_GETTEXT is the length without the NUL, at most 1023 here.
  return std::string(buffer, copied);
}

std::string ClassName(HWND window) {
  char buffer[256];
  int length = GetClassNameA(window, buffer, sizeof buffer);
  return std::string(buffer, length > 0 ? length : 0);
}

std::vector<HWND> TopWindowsOf(DWORD processId) {
  Search search{processId, {}};
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> DialogsOf(DWORD processId) {
  std::vector<HWND> dialogs;
  // "#32770" is the system's class for dialogs, and message boxes have it too.
  for (HWND window : TopWindowsOf(processId))
    if (ClassName(window) == "#32770") dialogs.push_back(window);
  return dialogs;
}

std::vector<HWND> VisiblePages(DWORD processId) {
  std::vector<HWND> pages;
  for (HWND window : DialogsOf(processId))
    if (IsWindowVisible(window) && WindowText(window) == kWizardCaption) pages.push_back(window);
  return pages;
}

// A dialog whose caption cannot be read in time has an empty text and so is listed here, not among
// the pages.
std::vector<HWND> VisibleBoxes(DWORD processId) {
  std::vector<HWND> boxes;
  for (HWND window : DialogsOf(processId))
    if (IsWindowVisible(window) && WindowText(window) != kWizardCaption) boxes.push_back(window);
  return boxes;
}

std::vector<HWND> Children(HWND dialog) {
  // The first slot carries the parent, so that grandchildren are left out.
  std::vector<HWND> list{dialog};
  EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&list));
  list.erase(list.begin());
  return list;
}

std::string PageName(HWND page) {
  HWND title = GetDlgItem(page, 1001);
  // A dialog without control 1001 is no wizard page. The titles below must match exactly and also
  // stand in the page tables of PageCheck.cpp.
  if (!title) return std::string();
  std::string text = WindowText(title);
  if (text == "Welcome to the Install Wizard") return "welcome";
  if (text == "Ready to install the Program") return "ready";
  if (text == "Install Wizard Completed") return "done";
  return std::string();
}

void PostClick(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }
