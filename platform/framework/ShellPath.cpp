#include "platform/framework/ShellPath.h"

#include <cstring>

namespace qm {

namespace {

bool IsSeparator(TCHAR ch) { return ch == '\\' || ch == '/'; }

// Copies at most nSize - 1 bytes of [pchFirst, pchFirst + nLength) and
// terminates; a null output is skipped.
void CopyCut(LPTSTR pszOut, int nSize, LPCTSTR pchFirst, size_t nLength) {
  if (!pszOut) return;
  const size_t n = nLength < static_cast<size_t>(nSize - 1) ? nLength : nSize - 1;
  std::memcpy(pszOut, pchFirst, n);
  pszOut[n] = '\0';
}

}  // namespace

LPCTSTR PathGetArgsA(LPCTSTR pszPath) {
  if (!pszPath) return pszPath;
  bool quoted = false;
  for (; *pszPath; ++pszPath) {
    if (*pszPath == ' ' && !quoted) return pszPath + 1;
    if (*pszPath == '"') quoted = !quoted;
  }
  return pszPath;
}

LPTSTR PathGetArgsA(LPTSTR pszPath) {
  return const_cast<LPTSTR>(PathGetArgsA(static_cast<LPCTSTR>(pszPath)));
}

void PathRemoveArgsA(LPTSTR pszPath) {
  if (!pszPath || !*pszPath) return;
  LPTSTR args = PathGetArgsA(pszPath);
  if (*args) {
    args[-1] = '\0';
    return;
  }
  // args is the terminator here; the text is not empty.
  if (args[-1] == ' ') args[-1] = '\0';
}

BOOL PathUnquoteSpacesA(LPTSTR pszPath) {
  if (!pszPath) return FALSE;
  const size_t length = std::strlen(pszPath);
  if (length < 2 || pszPath[0] != '"' || pszPath[length - 1] != '"') return FALSE;
  std::memmove(pszPath, pszPath + 1, length - 2);
  pszPath[length - 2] = '\0';
  return TRUE;
}

void _splitpath(LPCTSTR pszPath, LPTSTR pszDrive, LPTSTR pszDir, LPTSTR pszFname,
                LPTSTR pszExt) {
  if (!pszPath) pszPath = "";
  LPCTSTR p = pszPath;
  if (p[0] && p[1] == ':') {
    CopyCut(pszDrive, kMaxDrive, p, 2);
    p += 2;
  } else {
    CopyCut(pszDrive, kMaxDrive, p, 0);
  }

  // Up to and including the last separator; and the same within what the
  // directory buffer holds: a directory cut inside a component would run
  // into the file name when the parts are joined again. Found from the
  // start, a character at a time, as only that tells a second byte.
  size_t dirLength = 0;
  size_t keptDir = 0;
  for (size_t i = 0; p[i];) {
    const size_t next = ::IsDBCSLeadByte(static_cast<BYTE>(p[i])) && p[i + 1] ? i + 2 : i + 1;
    if (next == i + 1 && IsSeparator(p[i])) {
      dirLength = next;
      if (next <= static_cast<size_t>(kMaxDir - 1)) keptDir = next;
    }
    i = next;
  }
  CopyCut(pszDir, kMaxDir, p, keptDir);

  LPCTSTR name = p + dirLength;
  LPCTSTR dot = std::strrchr(name, '.');
  const size_t nameLength = std::strlen(name);
  const size_t titleLength = dot ? static_cast<size_t>(dot - name) : nameLength;
  CopyCut(pszFname, kMaxFname, name, titleLength);
  CopyCut(pszExt, kMaxExt, name + titleLength, nameLength - titleLength);
}

}  // namespace qm
