#include "fileutil/TextScan.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/framework/String.h"

namespace {

const uint64_t kOnes = 0x0101010101010101ull;
const uint64_t kHigh = 0x8080808080808080ull;

unsigned char Upper(unsigned char c) {
  return static_cast<unsigned char>(c - ((static_cast<unsigned>(c - 'a') < 26u) ? 32 : 0));
}

// Eight bytes at once: ASCII lower-case letters lose their 0x20 bit.
uint64_t UpperWord(uint64_t x) {
  const uint64_t low7 = x & ~kHigh;
  const uint64_t fromA = low7 + kOnes * (0x80 - 'a');      // top bit: at least 'a'
  const uint64_t pastZ = low7 + kOnes * (0x80 - 'z' - 1);  // top bit: past 'z'
  const uint64_t lower = fromA & ~pastZ & ~x & kHigh;
  return x ^ (lower >> 2);
}

// Upper-cases p[0..n) in place, ASCII letters only as CString::MakeUpper
// does, and closes the gaps of NUL bytes; gives the length left. *seen
// tells whether the byte `first` is among what is left, so most blocks
// need no search at all. Text files hold no NULs, so the word loop folds
// everything and only notes whether a NUL went by; folding twice changes
// nothing, so the rare block with NULs is then closed up over what is
// already folded.
size_t Fold(unsigned char* p, size_t n, unsigned char first, bool* seen) {
  const uint64_t firsts = kOnes * first;
  uint64_t nuls = 0;
  uint64_t hits = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x;
    std::memcpy(&x, p + i, 8);
    nuls |= (x - kOnes) & ~x & kHigh;
    x = UpperWord(x);
    const uint64_t y = x ^ firsts;
    hits |= (y - kOnes) & ~y & kHigh;
    std::memcpy(p + i, &x, 8);
  }
  for (; i < n; ++i) {
    nuls |= p[i] == 0;
    p[i] = Upper(p[i]);
    hits |= p[i] == first;
  }
  if (!nuls) {
    *seen = hits != 0;
    return n;
  }
  size_t k = 0;
  for (i = 0; i < n; ++i)
    if (p[i]) p[k++] = p[i];
  *seen = std::memchr(p, first, k) != nullptr;
  return k;
}

// Whether hay[0..n) holds needle[0..len); n >= len, as a block always holds
// the len bytes carried from the one before.
bool Contains(const unsigned char* hay, size_t n, const unsigned char* needle, size_t len) {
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

// Byte-wise on purpose, in every code page: the data are whatever bytes the
// file holds, read in blocks that may end inside a character, not text of
// the ANSI code page. A match may begin at the second byte of a two-byte
// character, and such a byte that is an ASCII letter is folded like any
// other, in the data as in the text looked for (CString::MakeUpper).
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
  // A text can only start at its first letter: a block with that letter
  // neither in its carried part nor in its new bytes is passed over unsearched.
  std::vector<unsigned char> buffer(block);
  unsigned char* p = buffer.data();
  std::memset(p, ' ', len);
  bool inTail = needle[0] == ' ';
  for (;;) {
    UINT got = source.Read(p + len, toRead);
    if (got > toRead) got = toRead;
    bool inNew = false;
    const size_t text = len + Fold(p + len, got, needle[0], &inNew);
    const bool found = (inTail || inNew) && Contains(p, text, needle, len);
    source.BlockDone();
    if (found) return TRUE;
    if (got < toRead) return FALSE;
    std::memmove(p, p + text - len, len);
    inTail = (inTail || inNew) && std::memchr(p, needle[0], len) != nullptr;
  }
}
