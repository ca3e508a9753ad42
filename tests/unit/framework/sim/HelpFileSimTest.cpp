// The help command names the help file after the program, in a buffer of
// MAX_PATH: a program path that does not fit asks for no help at all,
// rather than for a file named after a cut path.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/framework/App.h"
#include "platform/sim/Control.h"

namespace {

class CHelpApp : public CWinApp {};

const std::string kFolder = "C:\\" + std::string(240, 'd') + "\\";

// A program path of `length` characters: kFolder, a name, then `extension`.
std::string ModuleOf(size_t length, const std::string& extension) {
  return kFolder + std::string(length - kFolder.size() - extension.size(), 's') + extension;
}

std::string HelpOf(const std::string& module, bool hasExtension) {
  return (hasExtension ? module.substr(0, module.size() - 4) : module) + ".HLP";
}

TEST(HelpFile, APathOfMaxPathOrMoreAsksForNoHelp) {
  struct Case {
    std::string module;
    std::string help;  // "" when no help is asked for
  };
  const std::string longest = ModuleOf(MAX_PATH - 1, ".exe");
  const std::string bare = ModuleOf(MAX_PATH - 1, "");  // its help name needs the room for ".HLP"
  const Case cases[] = {
      // The extension goes; a dot in a folder's name is no extension.
      {"C:\\setup\\QuillmarkSetup.exe", "C:\\setup\\QuillmarkSetup.HLP"},
      {"C:\\add.in\\setup", "C:\\add.in\\setup.HLP"},
      {"C:\\setup", "C:\\setup.HLP"},
      {"setup.exe", "setup.HLP"},
      {longest, HelpOf(longest, true)},
      {bare, HelpOf(bare, false)},
      {ModuleOf(MAX_PATH, ".exe"), ""},
      {ModuleOf(MAX_PATH + 40, ".exe"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.module.size()) + " characters");
    SimReset();
    SimSetModuleFileName(c.module.c_str());
    CHelpApp app;
    app.OnHelp();
    if (c.help.empty()) {
      EXPECT_TRUE(SimWinHelpCalls().empty());
    } else {
      ASSERT_EQ(1u, SimWinHelpCalls().size());
      EXPECT_EQ(c.help, SimWinHelpCalls()[0].file);
    }
  }
  SimReset();
}

// A program whose own path cannot be read asks for no help: a module handle
// that is no module, or the call refused.
TEST(HelpFile, AProgramPathThatCannotBeReadAsksForNoHelp) {
  for (bool noModule : {true, false}) {
    SCOPED_TRACE(noModule ? "no module" : "refused");
    SimReset();
    SimSetModuleFileName("C:\\setup\\QuillmarkSetup.exe");
    CHelpApp app;
    if (noModule)
      app.m_hInstance = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x5150));
    else
      SimFailCall("GetModuleFileNameA");
    app.OnHelp();
    EXPECT_TRUE(SimWinHelpCalls().empty());
  }
  SimReset();
}

}  // namespace
