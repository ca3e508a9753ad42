#include "fileutil/PathParts.h"

#include <cstring>

#include "platform/framework/MultiByte.h"
#include "platform/framework/ShellPath.h"

namespace {

bool IsSwitchToken(const CString& token) { return token.GetAt(0) == '/' || token.GetAt(0) == '-'; }

}  // namespace

CPathParts::CPathParts(LPCTSTR lpszPath, BOOL bFolder, BOOL bArguments) {
  Parse(lpszPath ? lpszPath : "", bFolder, bArguments);
}

void CPathParts::Parse(LPCTSTR lpszPath, BOOL bFolder, BOOL bArguments) {
  Input = lpszPath;
  const size_t length = std::strlen(lpszPath);
  if (length >= MAX_PATH) return;  // would not fit the buffer: refused
  TCHAR buffer[MAX_PATH];
  std::memcpy(buffer, lpszPath, length + 1);

  if (bArguments) {
    ArgumentText = qm::PathGetArgsA(buffer);
    qm::PathRemoveArgsA(buffer);
  }
  qm::PathUnquoteSpacesA(buffer);
  if (!buffer[0]) return;

  TCHAR drive[qm::kMaxDrive];
  TCHAR dir[qm::kMaxDir];
  TCHAR fname[qm::kMaxFname];
  TCHAR ext[qm::kMaxExt];
  qm::_splitpath(buffer, drive, dir, fname, ext);
  Drive = drive;
  Directory = dir;
  Directory.Replace('/', '\\');

  if (bFolder) {
    // The whole last component, extension and all, is the folder's name.
    Directory = AddSeparator(Directory, FALSE);
    Directory += fname;
    Directory += ext;
    Directory = AddSeparator(Directory, FALSE);
  } else {
    Title = fname;
  }
  // Decided on the directory as it ends up, so a bare folder name counts as
  // relative.
  if (!Directory.IsEmpty()) Relative = Directory.GetAt(0) != '\\';
  if (!Title.IsEmpty() && ext[0] == '.') Extension = ext + 1;
}

CString CPathParts::AddSeparator(LPCTSTR lpszPath, BOOL bForward) {
  CString path(lpszPath);
  const int length = path.GetLength();
  if (length > 0) {
    // The last character, not the last byte: 0x5C may end a two-byte one.
    LPCTSTR end = path.GetString() + length;
    LPCTSTR last = qm::PrevChar(path.GetString(), end);
    if (end - last != 1 || (*last != '\\' && *last != '/')) path += bForward ? '/' : '\\';
  }
  return path;
}

CString CPathParts::GetLocation() const { return Drive + Directory; }

CString CPathParts::GetFileName() const { return Title + GetExtension(); }

CString CPathParts::GetExtension() const {
  if (Extension.IsEmpty()) return CString();
  return '.' + Extension;
}

CString CPathParts::GetFullPath(BOOL bArguments, BOOL bInput) {
  // The input of a command line already holds its arguments.
  if (bInput) return Input;
  CString path = GetLocation() + GetFileName();
  if (!bArguments) return path;
  // Joined so that the text reads back as the same command line.
  if (path.Find(' ') >= 0) path = '"' + path + '"';
  const CString arguments = GetArgument(-1, FALSE);
  if (!arguments.IsEmpty()) path += ' ' + arguments;
  return path;
}

LPCTSTR CPathParts::GetPathText() {
  FullPath = GetFullPath(FALSE, FALSE);
  return FullPath;
}

CString CPathParts::GetDirectory(int nIndex) {
  if (nIndex < 0) return Directory;
  SplitDirectory();
  return Directories.GetAt(nIndex);
}

int CPathParts::GetDirectoryCount() {
  SplitDirectory();
  return Directories.GetSize();
}

BOOL CPathParts::IsDriveAbsolute() const { return !Drive.IsEmpty() && !Relative; }

BOOL CPathParts::IsRelative() const { return Relative; }

BOOL CPathParts::HasTitle() const { return !Title.IsEmpty(); }

void CPathParts::SplitDirectory() {
  if (Directory.IsEmpty() || !Directories.IsEmpty()) return;
  // Skip the root "\" of c:\ and \, and both of \\server\share\.
  int start = 0;
  if (IsDriveAbsolute())
    start = 1;
  else if (!Relative)
    start = Directory.GetAt(1) == '\\' ? 2 : 1;
  for (int end = Directory.Find('\\', start); end >= 0; end = Directory.Find('\\', start)) {
    Directories.Add(Directory.Mid(start, end - start));
    start = end + 1;
  }
}

CString CPathParts::GetArgument(int nIndex, BOOL bName) {
  // The list is made from the text, so an empty text has an empty list.
  if (nIndex < 0) return ArgumentText;
  ParseArguments();
  if (nIndex >= static_cast<int>(Arguments.size())) return CString();
  const CPathArgument& argument = Arguments[nIndex];
  return bName ? argument.Name : argument.Value;
}

int CPathParts::GetArgumentCount() {
  ParseArguments();
  return static_cast<int>(Arguments.size());
}

void CPathParts::AddArgument(CPathArgument& pending) {
  pending.SetSwitch(pending.Name);
  Arguments.push_back(pending);
  pending.Name.Empty();
  pending.Value.Empty();
}

// Tokens are separated by blanks. A switch ("/" or "-" first) names the
// element that the next value joins; a value in double quotes may hold
// blanks. Text in front of an opening quote within one token is kept: a
// switch there (/k="v w") is the switch and the quoted text its value; any
// other text (k="v w") is joined to the quoted text as one value (k=v w).
void CPathParts::ParseArguments() {
  if (ArgumentText.IsEmpty() || !Arguments.empty()) return;
  CString rest = ArgumentText;
  rest.Trim();
  rest += ' ';
  CPathArgument pending;
  for (;;) {
    const int at = rest.FindOneOf(" \"");
    if (at < 0) break;
    int next = at + 1;
    if (rest.GetAt(at) == '"') {
      CString prefix = rest.Left(at);
      const bool isSwitch = IsSwitchToken(prefix);
      if (isSwitch) {
        if (!pending.Name.IsEmpty()) AddArgument(pending);
        pending.Name = prefix;
        prefix.Empty();
      }
      const int close = rest.Find('"', at + 1);
      if (close < 0) break;  // unterminated: the rest is dropped
      pending.Value = prefix + rest.Mid(at + 1, close - at - 1);
      next = close + 1;
    } else {
      const CString token = rest.Left(at);
      if (IsSwitchToken(token)) {
        if (!pending.Name.IsEmpty()) AddArgument(pending);
        pending.Name = token;
      } else {
        pending.Value = token;
      }
    }
    if (!pending.Value.IsEmpty()) AddArgument(pending);
    rest = rest.Mid(next);
    rest.TrimLeft();
  }
  if (!pending.Name.IsEmpty()) AddArgument(pending);
}
