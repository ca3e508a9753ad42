#include "install/SupportFolder.h"

#include "install/AcadRelease.h"
#include "platform/framework/PathLength.h"
#include "platform/framework/RegKey.h"
#include "platform/framework/ShellPath.h"

namespace {

const char kDefaultCurVer[] = "ACAD-201:409";  // AutoCAD 2004, English
const char kSupport[] = "\\support\\";

// Longest text a value may hold here: it names a folder.
const int kMaxText = kMaxPathLength;

// Reads a string value as text, bounded by the length the query returns and
// cut at its first NUL, whether or not the data end in one. Data of a
// non-string type, empty text, or text longer than kMaxText count as absent.
BOOL QueryText(HKEY key, LPCTSTR name, CString& text) {
  BYTE data[MAX_PATH];
  DWORD size = sizeof data;
  DWORD type = REG_NONE;
  if (::RegQueryValueExA(key, name, nullptr, &type, data, &size) != ERROR_SUCCESS) return FALSE;
  // REG_EXPAND_SZ is taken as written: AutoCAD stores its folders as plain
  // strings, and an unexpanded one simply fails when ACAD.RX is opened.
  if (type != REG_SZ && type != REG_EXPAND_SZ) return FALSE;
  if (size > sizeof data) return FALSE;
  DWORD length = 0;
  while (length < size && data[length] != '\0') ++length;
  if (length == 0 || length > static_cast<DWORD>(kMaxText)) return FALSE;
  text = CString(reinterpret_cast<LPCTSTR>(data), static_cast<int>(length));
  return TRUE;
}

// The product subkey named by "CurVer", or the default one. A name holding a
// backslash would reach another key of the machine hive: not a product name.
CString ProductKeyPath() {
  CRegKey release;
  if (::RegOpenKeyA(HKEY_LOCAL_MACHINE, kReleaseKey, release.Receive()) != ERROR_SUCCESS)
    return CString();
  CString curVer;
  if (!QueryText(release.Get(), "CurVer", curVer) || curVer.Find('\\') >= 0)
    curVer = kDefaultCurVer;
  return CString(kReleaseKey) + "\\" + curVer;
}

// AutoCAD keeps its folder as a full path: a drive and its root, or a share.
// Anything else (a value read only in part, an unexpanded variable) would be
// taken against the current folder, that is the add-in's own.
bool IsFullPath(const CString& path) {
  if (qm::IsPathSeparator(path[0]) && qm::IsPathSeparator(path[1])) return true;
  const TCHAR drive = path[0];
  return ((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z')) && path[1] == ':' &&
         qm::IsPathSeparator(path[2]);
}

}  // namespace

BOOL RegisteredAcadFolder(CString& acadLocation) {
  CString productPath = ProductKeyPath();
  if (productPath.IsEmpty()) return FALSE;
  CRegKey product;
  if (::RegOpenKeyA(HKEY_LOCAL_MACHINE, productPath, product.Receive()) != ERROR_SUCCESS)
    return FALSE;
  return QueryText(product.Get(), "AcadLocation", acadLocation) && IsFullPath(acadLocation);
}

bool LongerThanDriveRoot(const CString& text) { return text.GetLength() > 3; }

BOOL DecideSupportFolder(const CString& acadFolder, CString& supportFolder) {
  CString folder;
  if (LongerThanDriveRoot(acadFolder))
    folder = acadFolder;
  else if (!RegisteredAcadFolder(folder))
    return FALSE;
  CString support = folder + kSupport;
  if (!FitsPathLength(support)) return FALSE;
  supportFolder = support;
  return TRUE;
}
