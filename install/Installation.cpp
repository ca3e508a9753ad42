#include "install/Installation.h"

#include "install/AcadRelease.h"
#include "install/LoadList.h"
#include "install/MachineString.h"
#include "install/SupportFolder.h"
#include "install/SystemReason.h"

const char kWarnNoAcad[] = "Not find AutoCAD2004!";
const char kWarnNoLoadList[] = "Not find ACAD.RX!";
const char kWarnNoAddin[] =
    "The add-in's files are not beside the setup: quillmark.arx is missing from its folder.\n\n"
    "Extract all files of the package into one folder, then run QuillmarkSetup.exe from that "
    "folder.";

namespace {

const char kNothingInstalled[] = "\n\nNothing has been installed.";

}  // namespace

CString CheckFaultText(const CopyFault& fault) {
  if (fault.name.IsEmpty())
    return "The setup cannot read the files of its folder:\n" + SystemReason(fault.error) +
           kNothingInstalled;
  if (InUse(fault.error))
    return fault.name +
           " is in use by another program, so it cannot be replaced.\n\n"
           "Close AutoCAD, then press \"Install It\" again.";
  return "The setup cannot install " + fault.name + ":\n" + SystemReason(fault.error) +
         kNothingInstalled;
}

CString CopyFaultText(const CopyFault& fault) {
  return "Could not copy " + fault.name + ":\n" + SystemReason(fault.error) +
         "\n\nThe add-in is not completely installed.";
}

BOOL RunInstallation(const CString& acadFolder, InstallWarn warn, void* user) {
  CString supportFolder;
  // Without a folder nothing can be installed, box shown or not.
  if (!DecideSupportFolder(acadFolder, supportFolder)) {
    warn(kWarnNoAcad, user);
    return FALSE;
  }
  // Everything that can be known beforehand is checked before the first
  // write, so a refused installation leaves AutoCAD as it was.
  CStringArray files;
  CopyFault fault;
  if (!ListAddinFiles(files, fault)) {
    warn(CheckFaultText(fault), user);
    return FALSE;
  }
  // Run alone (from inside a zip, or copied to the Desktop), the setup
  // would register an add-in that is not there, and copy what lies beside it.
  if (!HoldsAddin(files)) {
    warn(kWarnNoAddin, user);
    return FALSE;
  }
  if (!CheckCopies(files, supportFolder, fault)) {
    warn(CheckFaultText(fault), user);
    return FALSE;
  }
  // The marker always lives under the release key, whichever way the folder
  // was found; it stays even if a later step gives up.
  WriteMachineString(kReleaseKey, "QuilMrk", "101");
  // Without the record AutoCAD never loads the add-in: no done page, whether
  // the warning could be shown or not.
  if (!AppendToLoadList(supportFolder)) {
    warn(kWarnNoLoadList, user);
    return FALSE;
  }
  if (!CopyFiles(files, supportFolder, fault)) {
    warn(CopyFaultText(fault), user);
    return FALSE;
  }
  return TRUE;
}
