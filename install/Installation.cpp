#include "install/Installation.h"

#include "install/AcadRelease.h"
#include "install/FolderCopy.h"
#include "install/LoadList.h"
#include "install/MachineString.h"
#include "install/SupportFolder.h"

const char kWarnNoAcad[] = "Not find AutoCAD2004!";
const char kWarnNoLoadList[] = "Not find ACAD.RX!";
const char kWarnCopyHeader[] = "Could not copy:";

CString CopyFailureText(const CStringArray& names) {
  CString text = kWarnCopyHeader;
  for (int i = 0; i < names.GetSize(); ++i) text += "\n" + names[i];
  return text;
}

BOOL RunInstallation(const CString& acadFolder, InstallWarn warn, void* user) {
  CString supportFolder;
  // Without a folder nothing can be installed, box shown or not.
  if (!DecideSupportFolder(acadFolder, supportFolder)) {
    warn(kWarnNoAcad, user);
    return FALSE;
  }
  // The marker always lives under the release key, whichever way the folder
  // was found; it stays even if a later step gives up.
  WriteMachineString(kReleaseKey, "QuilMrk", "101");
  // Only a user who saw the warning has been told to stop; an unshown box
  // lets the files still be copied.
  if (!AppendToLoadList(supportFolder) && warn(kWarnNoLoadList, user) != 0) return FALSE;
  CStringArray failed = CopyCurrentFolder(supportFolder);
  // A copy that went wrong is never followed by the done page: it would
  // claim an add-in that is not all there.
  if (failed.GetSize() > 0) {
    warn(CopyFailureText(failed), user);
    return FALSE;
  }
  return TRUE;
}
