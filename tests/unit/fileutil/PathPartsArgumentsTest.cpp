#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fileutil/PathParts.h"

namespace {

using Elements = std::vector<std::pair<std::string, std::string>>;  // name, value

void ExpectElements(CPathParts& parts, const Elements& expected) {
  ASSERT_EQ(static_cast<int>(expected.size()), parts.GetArgumentCount());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(expected[i].first.c_str(), parts.GetArgument(static_cast<int>(i), TRUE));
    EXPECT_STREQ(expected[i].second.c_str(), parts.GetArgument(static_cast<int>(i), FALSE));
  }
  EXPECT_STREQ("", parts.GetArgument(static_cast<int>(expected.size()), TRUE));
  EXPECT_STREQ("", parts.GetArgument(static_cast<int>(expected.size()), FALSE));
}

TEST(CPathPartsArguments, SplitsTheCommandLineExample) {
  const char* line = "\"c:\\x y\\run.exe\" /q -out \"x y\" z";
  CPathParts parts(line, FALSE, TRUE);
  EXPECT_STREQ("c:\\x y\\run.exe", parts.GetPathText());
  EXPECT_STREQ("/q -out \"x y\" z", parts.GetArgument(-1, FALSE));
  EXPECT_STREQ("run.exe", parts.GetFileName());
  ExpectElements(parts, {{"q", ""}, {"out", "x y"}, {"", "z"}});
  EXPECT_STREQ("out", parts.GetArgument(1, TRUE));
  EXPECT_STREQ("x y", parts.GetArgument(1, FALSE));
  EXPECT_STREQ("", parts.GetArgument(3, TRUE));
  // The argument text is kept as given, not rebuilt from the list.
  EXPECT_STREQ("/q -out \"x y\" z", parts.GetArgument(-1, TRUE));
}

TEST(CPathPartsArguments, SplitsArgumentTextsIntoElements) {
  struct {
    const char* arguments;
    Elements expected;
  } const cases[] = {
      {"/q -out \"x y\" z", {{"q", ""}, {"out", "x y"}, {"", "z"}}},
      {"/a-b", {{"ab", ""}}},
      {"/a /b", {{"a", ""}, {"b", ""}}},
      {"a b", {{"", "a"}, {"", "b"}}},
      {"/a x y", {{"a", "x"}, {"", "y"}}},
      {"  /a   x  ", {{"a", "x"}}},
      // Only the blank separates; a tab belongs to the token.
      {"/a\tb", {{"a\tb", ""}}},
      // An unterminated quote ends the parse; what came before remains.
      {"/a \"b c", {{"a", ""}}},
      {"x \"", {{"", "x"}}},
      {" \t \t", {}},
      {"\"\"", {}},
      {"/", {{"", ""}}},
      // Text in front of an opening quote stays with it: a switch takes the
      // quoted text as its value, anything else joins it into one value.
      {"k=\"v w\"", {{"", "k=v w"}}},
      {"/k=\"v w\"", {{"k=", "v w"}}},
      {"-k=\"v w\" /x", {{"k=", "v w"}, {"x", ""}}},
      {"/a /k=\"v w\"", {{"a", ""}, {"k=", "v w"}}},
      {"/k=\"v w", {{"k=", ""}}},
      // Text after a closing quote is a token of its own.
      {"\"v w\"x", {{"", "v w"}, {"", "x"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    CPathParts parts((std::string("run.exe ") + c.arguments).c_str(), FALSE, TRUE);
    EXPECT_STREQ("run.exe", parts.GetPathText());
    EXPECT_STREQ(c.arguments, parts.GetArgument(-1, FALSE));
    ExpectElements(parts, c.expected);
  }
}

TEST(CPathPartsArguments, ArgumentTextIsWhatFollowsTheFirstBlankOutsideQuotes) {
  struct {
    const char* line;
    const char* path;
    const char* arguments;
  } const cases[] = {
      {"run.exe", "run.exe", ""},
      {"run.exe ", "run.exe", ""},
      {"run.exe  /q", "run.exe", " /q"},
      {"\"c:\\a b\\run.exe\"", "c:\\a b\\run.exe", ""},
      {"c:\\a b\\run.exe", "c:\\a", "b\\run.exe"},
      {"\"c:\\a b\\r\"x y", "\"c:\\a b\\r\"x", "y"},
      {" /q", "", "/q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CPathParts parts(c.line, FALSE, TRUE);
    EXPECT_STREQ(c.path, parts.GetPathText());
    EXPECT_STREQ(c.arguments, parts.GetArgument(-1, FALSE));
    EXPECT_STREQ(c.line, parts.GetFullPath(FALSE, TRUE));
  }
}

// GetFullPath with arguments gives a command line that reads back the same.
TEST(CPathPartsArguments, FullPathJoinsPathAndArguments) {
  struct {
    const char* line;
    const char* joined;
  } const cases[] = {
      {"\"c:\\x y\\run.exe\" /q -out \"x y\" z", "\"c:\\x y\\run.exe\" /q -out \"x y\" z"},
      {"c:/a/run.exe /q", "c:\\a\\run.exe /q"},
      {"c:\\a\\run.exe", "c:\\a\\run.exe"},
      {"\"c:\\x y\\run.exe\"", "\"c:\\x y\\run.exe\""},
      {" /q", " /q"},
      // A blank as the path's first character needs the quotes as much as any.
      {"\" run.exe\" /q", "\" run.exe\" /q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CPathParts parts(c.line, FALSE, TRUE);
    const CString joined = parts.GetFullPath(TRUE, FALSE);
    EXPECT_STREQ(c.joined, joined);
    // The input already holds its arguments: no second copy.
    EXPECT_STREQ(c.line, parts.GetFullPath(TRUE, TRUE));

    CPathParts again(joined, FALSE, TRUE);
    EXPECT_STREQ(parts.GetPathText(), again.GetPathText());
    EXPECT_STREQ(parts.GetArgument(-1, FALSE), again.GetArgument(-1, FALSE));
  }
  // Without bArguments at construction there is no argument text to add.
  CPathParts plain("c:\\x y\\f.txt", FALSE, FALSE);
  EXPECT_STREQ("\"c:\\x y\\f.txt\"", plain.GetFullPath(TRUE, FALSE));
  EXPECT_STREQ("c:\\x y\\f.txt", plain.GetFullPath(TRUE, TRUE));
}

TEST(CPathArgument, SetSwitchStripsSwitchCharactersAndBlanks) {
  struct {
    const char* name;
    TCHAR before;
    const char* expected;
    TCHAR after;
  } const cases[] = {
      {"/q", '/', "q", '/'},    {"-out", '/', "out", '-'}, {"/a-b", '/', "ab", '-'},
      {"-a/b", '/', "ab", '-'}, {"a b", '-', "ab", '-'},   {"plain", '-', "plain", '-'},
      {"//x", '-', "x", '/'},   {"", '/', "", '/'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPathArgument argument;
    argument.SwitchChar = c.before;
    argument.SetSwitch(c.name);
    EXPECT_STREQ(c.expected, argument.Name);
    EXPECT_EQ(c.after, argument.SwitchChar);
  }
  EXPECT_EQ('/', CPathArgument().SwitchChar);
}

TEST(CPathArgument, GetTextQuotesAValueWithABlank) {
  struct {
    const char* name;
    const char* value;
    const char* expected;
  } const cases[] = {
      {"-out", "x y", " -out \"x y\""},
      {"/q", "", " /q"},
      {"", "z", " z"},
      {"", "x y", " \"x y\""},
      {"", "", ""},
      {"/k", "v\tw", " /k v\tw"},
      // A blank at either end of the value is part of it, not a separator.
      {"/k", " x", " /k \" x\""},
      {"/k", "x ", " /k \"x \""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPathArgument argument;
    argument.SetSwitch(c.name);
    argument.Value = c.value;
    EXPECT_STREQ(c.expected, argument.GetText());
    CPathArgument copy(argument);
    EXPECT_STREQ(c.expected, copy.GetText());
  }
}

}  // namespace
