/*
 * Runs pairs of mask and name through sim::MatchesWildcard. The mask must cover the whole name,
 * ignoring case; "*" takes any run, even an empty one, and "?" exactly one character.
 */
#include <gtest/gtest.h>

#include "platform/sim/Wildcard.h"

TEST(Wildcard, MatchesAsTheListingDoes) {
  struct Case {
    const char* mask;
    const char* name;
    bool match;
  };
  // "*.*" also takes names without a dot, as Windows does. "*a*b*" fails on "xxbxxaxx" because no
  // "b" follows the "a".
  const Case cases[] = {
      {"*", "anything", true},
      {"*", ".", true},
      {"*.*", "noext", true},
      {"*.*", "a.b.c", true},
      {"*.*", "..", true},
      {"acad.exe", "ACAD.EXE", true},
      {"ACAD.EXE", "acad.exe", true},
      {"acad.exe", "acad.exe.bak", false},
      {"acad.exe", "xacad.exe", false},
      {"*.txt", "a.TXT", true},
      {"*.txt", "a.txt.gz", false},
      {"?", "a", true},
      {"?", "", false},
      {"?", "ab", false},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"win?.ini", "win.ini", false},
      {"*a*b*", "xxaxxbxx", true},
      {"*a*b*", "xxbxxaxx", false},
      {"**", "", true},
      {"", "", true},
      {"", "a", false},
      {"a*", "a", true},
      {"*z", "abcz", true},
      {"*z", "abczq", false},
      {"*.", "name.", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.match, sim::MatchesWildcard(c.mask, c.name)) << c.mask << " " << c.name;
}
