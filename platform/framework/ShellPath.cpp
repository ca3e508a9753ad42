#include "platform/framework/ShellPath.h"

#include <cstring>

#include "platform/framework/MultiByte.h"

namespace qm {

namespace {

// Copies the whole characters of [pchFirst, pchFirst + nLength) that fit in
// nSize - 1 bytes and terminates; a null output is skipped.
void CopyCut(LPTSTR pszOut, int nSize, LPCTSTR pchFirst, size_t nLength) {
  if (!pszOut) return;
  const size_t room = static_cast<size_t>(nSize - 1);
  size_t n = nLength;
  if (n > room) {
    LPCTSTR end = pchFirst + nLength;
    n = 0;
    for (;;) {
      const size_t step = static_cast<size_t>(CharSize(pchFirst + n, end));
      if (n + step > room) break;
      n += step;
    }
  }
  std::memcpy(pszOut, pchFirst, n);
  pszOut[n] = '\0';
}

}  // namespace

LPCTSTR PathGetArgsA(LPCTSTR pszPath) {
  if (!pszPath) return pszPath;
  bool quoted = false;
  for (; *pszPath; pszPath = NextChar(pszPath)) {
    if (*pszPath == ' ' && !quoted) return pszPath + 1;
    if (*pszPath == '"') quoted = !quoted;
  }
  return pszPath;
}

LPTSTR PathGetArgsA(LPTSTR pszPath) {
  return const_cast<LPTSTR>(PathGetArgsA(static_cast<LPCTSTR>(pszPath)));
}

void PathRemoveArgsA(LPTSTR pszPath) {
  if (!pszPath) return;
  LPTSTR args = PathGetArgsA(pszPath);
  if (*args) {
    args[-1] = '\0';
    return;
  }
  // args is the terminator here; only a blank of its own is cut.
  LPTSTR last = PrevChar(pszPath, args);
  if (*last == ' ') *last = '\0';
}

BOOL PathUnquoteSpacesA(LPTSTR pszPath) {
  if (!pszPath || pszPath[0] != '"') return FALSE;
  const size_t last = std::strlen(pszPath) - 1;
  if (pszPath[last] != '"') return FALSE;
  pszPath[last] = '\0';
  std::memmove(pszPath, pszPath + 1, last);
  return TRUE;
}

void _splitpath(LPCTSTR pszPath, LPTSTR pszDrive, LPTSTR pszDir, LPTSTR pszFname, LPTSTR pszExt) {
  if (!pszPath) pszPath = "";
  LPCTSTR p = pszPath;
  if (p[0] && p[1] == ':') {
    CopyCut(pszDrive, kMaxDrive, p, 2);
    p += 2;
  } else {
    CopyCut(pszDrive, kMaxDrive, p, 0);
  }

  // The directory ends after the last separator that is a character of its
  // own; keptDir after the last one that fits the buffer.
  size_t dirLength = 0;
  size_t keptDir = 0;
  for (LPCTSTR c = p; *c;) {
    LPCTSTR next = NextChar(c);
    if (next - c == 1 && IsPathSeparator(*c)) {
      dirLength = static_cast<size_t>(next - p);
      // A directory cut inside a component would run into the file name
      // when the parts are joined again.
      if (dirLength <= static_cast<size_t>(kMaxDir - 1)) keptDir = dirLength;
    }
    c = next;
  }
  CopyCut(pszDir, kMaxDir, p, keptDir);

  // The system's looks for the dot byte by byte.
  LPCTSTR name = p + dirLength;
  LPCTSTR dot = std::strrchr(name, '.');
  const size_t nameLength = std::strlen(name);
  const size_t titleLength = dot ? static_cast<size_t>(dot - name) : nameLength;
  CopyCut(pszFname, kMaxFname, name, titleLength);
  CopyCut(pszExt, kMaxExt, name + titleLength, nameLength - titleLength);
}

}  // namespace qm
