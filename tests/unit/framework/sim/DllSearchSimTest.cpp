// The DLL search limit on the stand-in, down every fallback: each newer call
// made to fail in turn, at its lookup or when called. Where the strongest
// limit is missing, the DLLs that system DLLs load later by bare name are
// loaded first from the system folder, by full path.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/framework/DllSearch.h"
#include "platform/sim/Control.h"

namespace {

const char kSystem[] = "C:\\WINDOWS\\system32";
const char* const kLoadedEarly[] = {"uxtheme", "userenv",   "setupapi", "apphelp", "propsys",
                                    "dwmapi",  "cryptbase", "oleacc",   "clbcatq", "version"};

std::set<std::string> FullPaths(const std::string& folder) {
  std::set<std::string> paths;
  for (const char* name : kLoadedEarly) paths.insert(folder + "\\" + name + ".dll");
  return paths;
}

// Every load was by full path with the altered search path, so the DLL's
// own imports come from the system folder too; the names loaded.
std::set<std::string> Loaded(const SimDllSearch& state) {
  std::set<std::string> loaded;
  for (const SimDllLoad& load : state.loads) {
    EXPECT_EQ(static_cast<DWORD>(LOAD_WITH_ALTERED_SEARCH_PATH), load.flags) << load.name;
    if (load.loaded) loaded.insert(load.name);
  }
  return loaded;
}

struct DllSearchCase {
  const char* name;
  const char* failCall;     // the call made to fail, with failSubject
  const char* failSubject;  // null: every call of failCall
  const char* failCall2;    // a second one, or null
  const char* failSubject2;
  DllSearchLimit expected;
  bool defaultSet;    // SetDefaultDllDirectories took, with system32 only
  bool directorySet;  // SetDllDirectoryA took, with ""
};

const DllSearchCase kCases[] = {
    {"both_there", nullptr, nullptr, nullptr, nullptr, DLL_SEARCH_SYSTEM32_ONLY, true, false},
    {"no_SetDefaultDllDirectories", "GetProcAddress", "SetDefaultDllDirectories", nullptr, nullptr,
     DLL_SEARCH_NO_CURRENT_FOLDER, false, true},
    {"SetDefaultDllDirectories_refuses", "SetDefaultDllDirectories", nullptr, nullptr, nullptr,
     DLL_SEARCH_NO_CURRENT_FOLDER, false, true},
    {"neither_there", "GetProcAddress", "SetDefaultDllDirectories", "GetProcAddress",
     "SetDllDirectoryA", DLL_SEARCH_UNCHANGED, false, false},
    {"SetDllDirectoryA_refuses_too", "SetDefaultDllDirectories", nullptr, "SetDllDirectoryA",
     nullptr, DLL_SEARCH_UNCHANGED, false, false},
    {"no_kernel32_handle", "GetModuleHandleA", "kernel32", nullptr, nullptr, DLL_SEARCH_UNCHANGED,
     false, false},
};

class DllSearchFallback : public ::testing::TestWithParam<DllSearchCase> {
 protected:
  void SetUp() override { SimReset(); }
  void TearDown() override { SimReset(); }
};

TEST_P(DllSearchFallback, TakesTheStrongestLimitThereIs) {
  const DllSearchCase& c = GetParam();
  if (c.failCall) SimFailCall(c.failCall, c.failSubject, 1, -1);
  if (c.failCall2) SimFailCall(c.failCall2, c.failSubject2, 1, -1);
  EXPECT_EQ(c.expected, LimitDllSearch());
  const SimDllSearch state = SimGetDllSearch();
  EXPECT_EQ(c.defaultSet, state.defaultDirectoriesSet);
  if (c.defaultSet) {
    EXPECT_EQ(0x800u, state.defaultDirectories);  // system32 only
  }
  EXPECT_EQ(c.directorySet, state.dllDirectorySet);
  if (c.directorySet) {
    EXPECT_EQ("", state.dllDirectory);
  }
  // Only the fallbacks load anything early, and then each of the list once.
  const std::set<std::string> expected =
      c.expected == DLL_SEARCH_SYSTEM32_ONLY ? std::set<std::string>() : FullPaths(kSystem);
  EXPECT_EQ(expected.size(), state.loads.size());
  EXPECT_EQ(expected, Loaded(state));
}

INSTANTIATE_TEST_SUITE_P(Rows, DllSearchFallback, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DllSearchCase>& info) {
                           return std::string(info.param.name);
                         });

class DllSearchEarlyLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    SimReset();
    SimFailCall("GetProcAddress", "SetDefaultDllDirectories", 1, -1);
  }
  void TearDown() override { SimReset(); }
};

// A DLL the system does not have (propsys before Vista) is tried once, by
// its full path, and looked for nowhere else.
TEST_F(DllSearchEarlyLoads, OneTheSystemLacksIsNotLookedForElsewhere) {
  const std::string propsys = std::string(kSystem) + "\\propsys.dll";
  SimFailCall("LoadLibraryExA", "\\propsys.dll", 1, -1, 126);
  EXPECT_EQ(DLL_SEARCH_NO_CURRENT_FOLDER, LimitDllSearch());
  const SimDllSearch state = SimGetDllSearch();
  std::set<std::string> expected = FullPaths(kSystem);
  expected.erase(propsys);
  EXPECT_EQ(expected, Loaded(state));
  int tries = 0;
  for (const SimDllLoad& load : state.loads)
    if (load.name.find("propsys") != std::string::npos) ++tries;
  EXPECT_EQ(1, tries);
}

// Without the system folder's name nothing is loaded early: never a bare
// name, which is what the search would look for beside the exe.
TEST_F(DllSearchEarlyLoads, NoneWithoutTheSystemFolder) {
  SimFailCall("GetSystemDirectoryA");
  EXPECT_EQ(DLL_SEARCH_NO_CURRENT_FOLDER, LimitDllSearch());
  EXPECT_TRUE(SimGetDllSearch().loads.empty());
}

// A system folder so long that a full path would not fit MAX_PATH: those
// names are left out rather than loaded by a cut path.
TEST_F(DllSearchEarlyLoads, OnlyPathsThatFitMaxPath) {
  struct Row {
    size_t folderLength;
    std::set<std::string> fit;  // of the names in the list
  };
  const Row rows[] = {
      {245,
       {"uxtheme", "userenv", "setupapi", "apphelp", "propsys", "dwmapi", "cryptbase", "oleacc",
        "clbcatq", "version"}},
      {248, {"dwmapi", "oleacc"}},  // 248 + "\" + 6 + ".dll" = 259
      {259, {}},
      {300, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.folderLength);
    SimReset();
    SimFailCall("GetProcAddress", "SetDefaultDllDirectories", 1, -1);
    const std::string folder = "C:\\" + std::string(row.folderLength - 3, 'w');
    SimSetSystemDirectory(folder.c_str());
    LimitDllSearch();
    std::set<std::string> expected;
    for (const std::string& name : row.fit) expected.insert(folder + "\\" + name + ".dll");
    EXPECT_EQ(expected, Loaded(SimGetDllSearch()));
    EXPECT_EQ(expected.size(), SimGetDllSearch().loads.size());
  }
}

}  // namespace
