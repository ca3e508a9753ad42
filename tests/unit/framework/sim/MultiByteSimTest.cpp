// The character steps of MultiByte.h in code page 932, and the help file
// that CWinApp::OnHelp names beside a module whose path holds "\x83\x5C".
#include <gtest/gtest.h>

#include <string>

#include "SimCodePage.h"
#include "platform/framework/App.h"
#include "platform/framework/MultiByte.h"

namespace {

TEST(MultiByte, NextAndPrevStepAsCharNextAndCharPrev) {
  CSimCodePage inCodePage(932);
  const char text[] = "a\x83\x5C\x83\x83\x83";  // a, ソ, a pair, a lead byte last
  const int starts[] = {0, 1, 3, 5, 6};
  const char* p = text;
  for (int i = 1; i < 5; ++i) {
    p = qm::NextChar(p);
    EXPECT_EQ(starts[i], p - text);
  }
  EXPECT_EQ(p, qm::NextChar(p));  // the terminator is not passed
  for (int i = 4; i > 0; --i) EXPECT_EQ(starts[i - 1], qm::PrevChar(text, text + starts[i]) - text);
  EXPECT_EQ(text, qm::PrevChar(text, text));
  // From inside a pair, back to its start.
  EXPECT_EQ(1, qm::PrevChar(text, text + 2) - text);
  // A byte below 0x80 may be the second of a pair ("\x83" "a"); the byte
  // after it starts a character all the same.
  const char second[] =
      "\x83"
      "a\x5C";
  EXPECT_EQ(2, qm::PrevChar(second, second + 3) - second);
  EXPECT_EQ(0, qm::PrevChar(second, second + 2) - second);
}

TEST(MultiByte, FindLastCharSkipsSecondBytes) {
  CSimCodePage inCodePage(932);
  const char text[] = "c:\\d\\\x83\x5C.\x83.";
  EXPECT_EQ(4, qm::FindLastChar(text, '\\') - text);
  EXPECT_EQ(7, qm::FindLastChar(text, '.') - text);  // not the 0x2E of "\x83."
  EXPECT_EQ(nullptr, qm::FindLastChar("\x83\x5C", '\\'));
}

class CHelpApp : public CWinApp {};

TEST(MultiByte, HelpFileTakesTheExtensionAfterTheLastRealSeparator) {
  struct {
    UINT codePage;
    const char* module;
    const char* help;
  } const cases[] = {
      // setup.ソ: the 0x5C of ソ is no separator, so ".ソ" is the extension.
      {932, "C:\\d\\setup.\x83\x5C", "C:\\d\\setup.HLP"},
      {1252, "C:\\d\\setup.\x83\x5C", "C:\\d\\setup.\x83\x5C.HLP"},
      // A folder named ソ with a dot in front of it, and a file without one.
      {932, "C:\\d.x\\\x83\x5C", "C:\\d.x\\\x83\x5C.HLP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    SimReset();
    CSimCodePage inCodePage(c.codePage);
    SimSetModuleFileName(c.module);
    CHelpApp app;
    app.OnHelp();
    ASSERT_EQ(1u, SimWinHelpCalls().size());
    EXPECT_EQ(std::string(c.help), SimWinHelpCalls()[0].file);
  }
  SimReset();
}

}  // namespace
