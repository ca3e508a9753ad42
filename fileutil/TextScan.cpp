#include "fileutil/TextScan.h"

#include <cstring>
#include <vector>

#include "platform/framework/String.h"

namespace {

// Upper-cases p[0..n) in place, ASCII letters only as CString::MakeUpper
// does, and closes the gaps of NUL bytes; gives the length left.
size_t Fold(unsigned char* p, size_t n) {
  if (!std::memchr(p, 0, n)) {
    for (size_t i = 0; i < n; ++i) {
      const unsigned char c = p[i];
      p[i] = static_cast<unsigned char>(c - ((static_cast<unsigned>(c - 'a') < 26u) ? 32 : 0));
    }
    return n;
  }
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = p[i];
    if (c) p[k++] = static_cast<unsigned char>(c - ((static_cast<unsigned>(c - 'a') < 26u) ? 32 : 0));
  }
  return k;
}

bool Contains(const unsigned char* hay, size_t n, const unsigned char* needle, size_t len) {
  if (len > n) return false;
  const unsigned char* p = hay;
  const unsigned char* last = hay + (n - len);
  while (p <= last) {
    p = static_cast<const unsigned char*>(
        std::memchr(p, needle[0], static_cast<size_t>(last - p) + 1));
    if (!p) return false;
    if (std::memcmp(p + 1, needle + 1, len - 1) == 0) return true;
    ++p;
  }
  return false;
}

}  // namespace

BOOL TextSourceContains(CTextSource& source, LPCTSTR pszText) {
  if (!pszText || !*pszText) return FALSE;
  CString upper(pszText);
  upper.MakeUpper();
  const size_t len = static_cast<size_t>(upper.GetLength());
  const size_t block = 2 * len <= 128 ? 128 : 2 * len;
  const UINT toRead = static_cast<UINT>(block - len);
  const unsigned char* needle = reinterpret_cast<const unsigned char*>(upper.GetString());

  // The block's first L bytes are the last L of the text looked at before
  // (L spaces at the start, so a text that begins with spaces matches
  // there). The tail is carried after the NUL bytes are gone, not as read:
  // carrying raw bytes would leave a text stored with NULs between its
  // letters unfound across two reads.
  std::vector<unsigned char> buffer(block);
  unsigned char* p = buffer.data();
  std::memset(p, ' ', len);
  for (;;) {
    UINT got = source.Read(p + len, toRead);
    if (got > toRead) got = toRead;
    const size_t text = len + Fold(p + len, got);
    const bool found = Contains(p, text, needle, len);
    source.BlockDone();
    if (found) return TRUE;
    if (got < toRead) return FALSE;
    std::memmove(p, p + text - len, len);
  }
}
