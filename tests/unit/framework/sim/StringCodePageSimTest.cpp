// CString in the double-byte code page 932: what looks for or takes out a
// character steps by character, so the second byte of "\x83\x5C" (ソ) is no
// backslash, that of "\x83 " no blank, and a pair never matches one byte.
// NUL bytes inside the string end no character but the one they follow.
#include <gtest/gtest.h>

#include <string>

#include "SimCodePage.h"
#include "platform/framework/String.h"

namespace {

class CStringCodePage : public ::testing::Test {
 protected:
  CSimCodePage m_codePage{932};
};

TEST_F(CStringCodePage, FindAndReverseFindSkipSecondBytes) {
  const CString s("c:\\\x83\x5C\x83\x5C\\f");  // c:\ソソ\f
  EXPECT_EQ(2, s.Find('\\'));
  EXPECT_EQ(7, s.Find('\\', 3));
  EXPECT_EQ(7, s.ReverseFind('\\'));
  EXPECT_EQ(-1, CString("\x83\x5C").Find('\\'));
  EXPECT_EQ(-1, CString("\x83\x5C").ReverseFind('\\'));
  // A lead byte matches only where it stands alone: before a NUL or last.
  EXPECT_EQ(-1, CString("\x83\x5C").Find('\x83'));
  EXPECT_EQ(2, CString("\x83\x5C\x83").Find('\x83'));
  const CString withNul("\x83\0\\", 3);
  EXPECT_EQ(2, withNul.Find('\\'));
  EXPECT_EQ(1, withNul.Find('\0'));
  EXPECT_EQ(2, withNul.ReverseFind('\\'));
  EXPECT_EQ(3, CString("\x83\x5C\0\\x", 5).ReverseFind('\\'));
}

TEST_F(CStringCodePage, FindOneOfMatchesWholeCharacters) {
  EXPECT_EQ(5, CString("a\x83 \x83\" b").FindOneOf(" \""));
  EXPECT_EQ(-1, CString("\x83 \x83\"").FindOneOf(" \""));
  // A pair in the set matches that pair, not its bytes.
  EXPECT_EQ(1, CString("a\x83\x5C").FindOneOf("\x83\x5C"));
  EXPECT_EQ(-1, CString("\x5C\x83\x83").FindOneOf("\x83\x5C"));
  // A text of single bytes only, against a set holding a pair.
  EXPECT_EQ(-1, CString("ab\\c").FindOneOf("\x83\x5C"));
  EXPECT_EQ(3, CString("ab\\c").FindOneOf("\x83\x5C"
                                          "c"));
}

TEST_F(CStringCodePage, RemoveReplaceAndTrimsLeaveSecondBytes) {
  CString removed("/a\x83/-b\x83 c ");
  EXPECT_EQ(1, removed.Remove('/'));
  EXPECT_EQ(1, removed.Remove(' '));
  EXPECT_STREQ("a\x83/-b\x83 c", removed);

  CString replaced("/\x83/\x83\x5C/");
  EXPECT_EQ(2, replaced.Replace('/', '\\'));
  EXPECT_STREQ("\\\x83/\x83\x5C\\", replaced);

  CString trimmed(" a\x83 ");
  EXPECT_STREQ("a\x83 ", trimmed.Trim());
  CString twice("a\x83  ");
  EXPECT_STREQ("a\x83 ", twice.TrimRight());
}

// The byte looked for may itself be a lead byte: it is taken only where it
// stands alone (last, or before a NUL), never as the first half of a pair.
TEST_F(CStringCodePage, ALeadByteLookedForIsNeverTakenOutOfItsPair) {
  struct {
    std::string text;
    int lastAt;            // ReverseFind('\x83')
    std::string removed;   // after Remove('\x83')
    std::string replaced;  // after Replace('\x83', '_')
  } const cases[] = {
      {"\x83\x5C", -1, "\x83\x5C", "\x83\x5C"},
      {"\x83\x83", -1, "\x83\x83", "\x83\x83"},
      {"a\x83\x5C\x83", 3, "a\x83\x5C", "a\x83\x5C_"},
      {"\x83\x83\x83", 2, "\x83\x83", "\x83\x83_"},
      {std::string("\x83\0\x83\x5C", 4), 0, std::string("\0\x83\x5C", 3),
       std::string("_\0\x83\x5C", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    const CString s(c.text.data(), static_cast<int>(c.text.size()));
    EXPECT_EQ(c.lastAt, s.ReverseFind('\x83'));
    CString removed(s);
    EXPECT_EQ(static_cast<int>(c.text.size() - c.removed.size()), removed.Remove('\x83'));
    EXPECT_EQ(c.removed, std::string(removed.GetString(), removed.GetLength()));
    CString replaced(s);
    EXPECT_EQ(c.replaced == c.text ? 0 : 1, replaced.Replace('\x83', '_'));
    EXPECT_EQ(c.replaced, std::string(replaced.GetString(), replaced.GetLength()));
  }
}

// In the default code page every byte is a character, as before.
TEST(CStringCodePage1252, EveryByteIsACharacter) {
  const CString s("\x83\x5C\x83 ");
  EXPECT_EQ(1, s.Find('\\'));
  EXPECT_EQ(1, s.ReverseFind('\\'));
  EXPECT_EQ(3, s.FindOneOf(" "));
  CString t(s);
  EXPECT_STREQ("\x83\x5C\x83", t.TrimRight());
}

}  // namespace
