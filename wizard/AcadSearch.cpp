// The walk of drive C: for AutoCAD's program file, run from "Next >". It runs
// on the user-interface thread, so after every step it lets the pages handle
// what is waiting: any page action can run inside the walk.
#include "fileutil/FileSearch.h"
#include "fileutil/PathParts.h"
#include "install/AcadIdentity.h"
#include "install/SupportFolder.h"
#include "wizard/ReadyPage.h"
#include "wizard/WelcomePage.h"

namespace {

// Dispatches every pending message, but never takes the program-end
// request: WM_QUIT is looked at first and left where it is, so the modal
// loop still sees it once the outermost walk has returned, and this pump
// stops instead of spinning on it. No dialog keyboard handling here: Tab,
// Enter and Escape go to the focused button as plain keys, which it ignores,
// so pressed during the walk they are lost, not served later.
void DispatchPending() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (msg.message == WM_QUIT) return;
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return;
    if (msg.message == WM_QUIT) {
      // Came to the front between the two looks: put it back for the loop.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

}  // namespace

void CWelcomePage::StartAcadSearch() {
  SearchOptions options;
  options.Folder = "c:\\";
  options.Mask = "acad.exe";
  options.Flags |= SEARCH_BY_ATTRIBUTES;
  options.Attributes |= FILE_ATTRIBUTE_ARCHIVE;
  options.Recurse = TRUE;
  FileSearch.Clear();
  FileSearch.Run(options);
}

void CWelcomePage::OnAcadSearchNotify(CFileSearch* pSearch, int nStatus, void* pData) {
  CWelcomePage* welcome = static_cast<CWelcomePage*>(pData);
  CString text;
  if (nStatus == NOTIFY_MATCH) {
    CPathParts newest = pSearch->GetItem(pSearch->GetCount() - 1);
    text = newest.GetPathText();
  }
  if (LongerThanDriveRoot(text)) {
    CPathParts parts(text, FALSE, FALSE);
    const CString folder = parts.GetLocation();
    // Only AutoCAD 2004's own program file counts: not another AutoCAD's,
    // not one in a copy of its folder.
    if (TakesAcadMatch(welcome->ReadyPage.AcadFolder, folder, text))
      welcome->ReadyPage.SetAcadFolder(folder);
  }
  DispatchPending();
}
