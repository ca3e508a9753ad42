#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/framework/String.h"

TEST(CString, KeepsNulBytesInItsLength) {
  CString s("ab", 2);
  s += '\0';
  s += "c";
  EXPECT_EQ(4, s.GetLength());
  EXPECT_EQ(1, s.Remove('\0'));
  EXPECT_STREQ("abc", s);
}

// A null pointer is an empty text, and a length or count of zero or below
// makes an empty string.
TEST(CString, NullPointersAndEmptyCountsGiveEmptyStrings) {
  const char* const none = nullptr;
  const struct {
    CString made;
    const char* expected;
  } rows[] = {
      {CString(none, 3), ""},    {CString("abc", 0), ""},  {CString("abc", -2), ""},
      {CString("abc", 2), "ab"}, {CString('x', 3), "xxx"}, {CString('x', 0), ""},
      {CString('x', -1), ""},
  };
  for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i)
    EXPECT_EQ(CString(rows[i].expected), rows[i].made) << "row " << i;

  CString s("kept");
  s += none;
  EXPECT_STREQ("kept", s);
  EXPECT_FALSE(s == none);
  s = none;
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_TRUE(s == none);
  EXPECT_EQ(-1, CString("abc").FindOneOf(none));
}

TEST(CString, OutOfRangeIndexesAndCountsClamp) {
  const CString s("abcdef");
  struct Case {
    int first, count;
    const char* mid;
  };
  const Case cases[] = {
      {0, 3, "abc"},
      {2, 100, "cdef"},
      {-5, 2, "ab"},
      {6, 1, ""},
      {100, 5, ""},
      {3, -1, ""},
      {0, 0x7fffffff, "abcdef"},
      {-0x7fffffff - 1, 0x7fffffff, "abcdef"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(c.mid, s.Mid(c.first, c.count)) << c.first << "," << c.count;
  EXPECT_STREQ("cdef", s.Mid(2));
  EXPECT_STREQ("", s.Mid(99));
  EXPECT_STREQ("abcdef", s.Left(99));
  EXPECT_STREQ("", s.Left(-1));
  EXPECT_EQ('\0', s.GetAt(6));
  EXPECT_EQ('\0', s.GetAt(-1));
}

TEST(CString, FindGivesAnIndexOrMinusOne) {
  const CString s("c:\\acad\\acad.exe");
  EXPECT_EQ(2, s.Find('\\'));
  EXPECT_EQ(7, s.Find('\\', 3));
  EXPECT_EQ(-1, s.Find('\\', 8));
  EXPECT_EQ(-1, s.Find('\\', 99));
  EXPECT_EQ(-1, s.Find('c', -1));
  EXPECT_EQ(7, s.ReverseFind('\\'));
  EXPECT_EQ(1, s.FindOneOf(":\\"));
  EXPECT_EQ(-1, s.FindOneOf("QZ"));
  EXPECT_EQ(-1, s.FindOneOf(""));
}

// The whole stored text, NUL bytes included, whether or not it holds a byte
// of 0x80 or more (which takes the search by character).
TEST(CString, ReverseFindSearchesPastNulBytes) {
  const struct {
    CString text;
    int at;
  } rows[] = {
      {CString("c:\\a\\b"), 4},
      {CString("a\\\0\\x", 5), 3},
      {CString("\xe9\\\0\\x", 5), 3},
      {CString("\xe9\0\0\\", 4), 3},
      {CString("\xe9\\\0x", 4), 1},
      {CString("\xe9\0x", 3), -1},
      {CString(), -1},
  };
  for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i)
    EXPECT_EQ(rows[i].at, rows[i].text.ReverseFind('\\')) << "row " << i;
}

TEST(CString, TrimsTheSixBlanks) {
  CString s(" \t\r\n\v\fword \t\r\n\v\f");
  CString left(s), right(s);
  EXPECT_STREQ("word \t\r\n\v\f", left.TrimLeft());
  EXPECT_STREQ(" \t\r\n\v\fword", right.TrimRight());
  CString blank(" \t "), blankRight(blank), empty;
  EXPECT_STREQ("", blank.TrimLeft());
  EXPECT_STREQ("", blankRight.TrimRight());
  EXPECT_STREQ("", empty.Trim());
  CString inner("a b");
  EXPECT_STREQ("a b", inner.TrimLeft().TrimRight());
}

TEST(CString, UpperCasingStopsAtTheFirstNul) {
  CString s("acad.exe", 8);
  s += '\0';
  s += "tail";
  s.MakeUpper();
  EXPECT_EQ(CString("ACAD.EXE\0tail", 13), s);
  CString accent("\xe9t\xe9");  // bytes above 127 are left as they are
  accent.MakeUpper();
  EXPECT_EQ(CString("\xe9T\xe9"), accent);
  // Only a to z: the bytes either side of both ranges stay.
  CString edges("`az{@AZ[");
  EXPECT_STREQ("`AZ{@AZ[", edges.MakeUpper());
}

TEST(CString, RemoveReplaceFormatAndBuffers) {
  CString s("a\0b\0c", 5);
  EXPECT_EQ(2, s.Remove('\0'));
  EXPECT_EQ(3, s.GetLength());
  EXPECT_EQ(0, s.Remove('z'));
  CString path("c:/a/b");
  EXPECT_EQ(2, path.Replace('/', '\\'));
  EXPECT_STREQ("c:\\a\\b", path);

  CString f;
  f.Format("%s-%03d-%c", "x", 7, 'y');
  EXPECT_STREQ("x-007-y", f);
  f.Format("%s", std::string(5000, 'z').c_str());
  EXPECT_EQ(5000, f.GetLength());

  CString b("keep");
  char* p = b.GetBuffer(100);
  EXPECT_EQ('k', p[0]);
  std::strcpy(p, "written");
  b.ReleaseBuffer();
  EXPECT_STREQ("written", b);
  EXPECT_EQ(7, b.GetLength());
  // A buffer asked smaller than the text still holds all of it.
  EXPECT_STREQ("written", b.GetBuffer(2));
  b.ReleaseBuffer();
  EXPECT_STREQ("written", b);
  b.GetBuffer(10);
  b.ReleaseBuffer(3);
  EXPECT_STREQ("wri", b);
  b.ReleaseBuffer(1000);  // clamped to what is there
  EXPECT_EQ(3, b.GetLength());
}

#ifndef _WIN32
// glibc cannot write a wide character outside the C locale's range and
// says so with a negative count: the string comes back empty.
TEST(CString, FormatThatCannotBeWrittenEmpties) {
  CString s("before");
  s.Format("%ls", L"\x4e2d");
  EXPECT_TRUE(s.IsEmpty());
}
#endif

TEST(CString, ConcatenatesAndCompares) {
  CString s = CString("c:\\") + "acad" + '\\' + CString("support\\");
  EXPECT_STREQ("c:\\acad\\support\\", s);
  EXPECT_TRUE(s == "c:\\acad\\support\\");
  EXPECT_EQ(0, s.CompareNoCase("C:\\ACAD\\SUPPORT\\"));
  const CString fromNull(static_cast<const char*>(nullptr));
  EXPECT_TRUE(fromNull.IsEmpty());
  s.Empty();
  EXPECT_EQ(0, s.GetLength());
}

// The order CompareNoCase gives, not only equality: letters compare as
// lower case (so "_" sorts before "a"), other bytes as unsigned, a prefix
// before what goes on.
TEST(CString, CompareNoCaseOrdersAsLowerCaseBytes) {
  const struct {
    const char* a;
    const char* b;
    int sign;
  } rows[] = {
      {"abc", "ABD", -1}, {"ABD", "abc", 1}, {"Acad", "aCAD", 0}, {"ab", "A", 1},
      {"A", "ab", -1},    {"_", "a", -1},    {"A", "_", 1},       {"\xE9", "z", 1},
      {"", "a", -1},      {"x", nullptr, 1}, {"", nullptr, 0},
  };
  for (const auto& r : rows) {
    const int got = CString(r.a).CompareNoCase(r.b);
    EXPECT_EQ(r.sign, (got > 0) - (got < 0)) << "[" << r.a << "] [" << (r.b ? r.b : "null") << "]";
  }
}

TEST(CStringArray, GrowsClampsAndEmpties) {
  CStringArray a;
  EXPECT_EQ(0, a.GetSize());
  EXPECT_EQ(0, a.Add("first"));
  EXPECT_EQ(1, a.Add("second"));
  ASSERT_EQ(2, a.GetSize());
  EXPECT_STREQ("first", a[0]);
  EXPECT_STREQ("second", a.GetAt(1));
  EXPECT_STREQ("", a.GetAt(2));
  EXPECT_STREQ("", a.GetAt(-1));
  EXPECT_STREQ("", a[2]);
  EXPECT_STREQ("", a[-1]);
  // Grown with empty strings behind what is there, cut from the end.
  a.SetSize(4);
  ASSERT_EQ(4, a.GetSize());
  EXPECT_STREQ("second", a[1]);
  EXPECT_STREQ("", a[3]);
  a.SetSize(1);
  ASSERT_EQ(1, a.GetSize());
  EXPECT_STREQ("first", a[0]);
  a.SetSize(0);
  EXPECT_EQ(0, a.GetSize());
  EXPECT_TRUE(a.IsEmpty());
  a.SetSize(-1);
  EXPECT_TRUE(a.IsEmpty());
}
