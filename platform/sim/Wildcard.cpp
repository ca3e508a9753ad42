#include "platform/sim/Wildcard.h"

#include <cstring>

namespace sim {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool MatchesWildcard(const char* mask, const char* name) {
  // Windows reads "*.*" as "*": names without a dot fit it too.
  if (std::strcmp(mask, "*.*") == 0) mask = "*";
  const char* m = mask;
  const char* n = name;
  const char* starMask = nullptr;  // just after the last "*" seen
  const char* starName = nullptr;  // where that "*" started matching
  while (*n) {
    if (*m == '*') {
      starMask = ++m;
      starName = n;
    } else if (*m == '?' || (*m && Lower(*m) == Lower(*n))) {
      ++m;
      ++n;
    } else if (starMask) {
      m = starMask;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (*m == '*') ++m;
  return *m == '\0';
}

}  // namespace sim
