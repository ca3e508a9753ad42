#include "install/AcadIdentity.h"

#include "install/SupportFolder.h"
#include "platform/framework/FileVersion.h"
#include "platform/framework/MultiByte.h"
#include "platform/framework/ShellPath.h"

namespace {

const WORD kRelease2004Major = 16;
const WORD kRelease2004Minor = 0;

TCHAR FoldAscii(TCHAR c) { return (c >= 'a' && c <= 'z') ? static_cast<TCHAR>(c - 'a' + 'A') : c; }

// The folder's characters as compared: one "\" for each run of separators,
// none at the end, ASCII letters in upper case, double-byte characters as
// they are.
CString FolderKey(const CString& folder) {
  CString key;
  LPCTSTR p = folder;
  bool pendingSeparator = false;
  while (*p) {
    LPCTSTR next = qm::NextChar(p);
    if (next - p == 1 && qm::IsPathSeparator(*p)) {
      pendingSeparator = true;
    } else {
      if (pendingSeparator) key += '\\';
      pendingSeparator = false;
      if (next - p == 1)
        key += FoldAscii(*p);
      else
        key += CString(p, static_cast<int>(next - p));
    }
    p = next;
  }
  return key;
}

}  // namespace

bool SameFolder(const CString& a, const CString& b) {
  const CString keyA = FolderKey(a);
  if (keyA.IsEmpty()) return false;
  return keyA == FolderKey(b);
}

bool IsAcad2004Program(const CString& exePath) {
  WORD major = 0, minor = 0;
  return GetFileRelease(exePath, major, minor) && major == kRelease2004Major &&
         minor == kRelease2004Minor;
}

bool TakesAcadMatch(const CString& currentFolder, const CString& matchFolder,
                    const CString& exePath) {
  // Read at every match, as the install reads it: matches are few, and the
  // entry may have been written while the walk ran.
  CString registered;
  if (RegisteredAcadFolder(registered)) {
    if (SameFolder(matchFolder, registered)) return true;
    if (SameFolder(currentFolder, registered)) return false;
  }
  return IsAcad2004Program(exePath);
}
