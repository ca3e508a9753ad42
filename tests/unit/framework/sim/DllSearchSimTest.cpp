// The DLL search limit on the stand-in, down every fallback: each newer call
// made to fail in turn, at its lookup or when called.
#include <gtest/gtest.h>

#include "platform/framework/DllSearch.h"
#include "platform/sim/Control.h"

namespace {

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
}

INSTANTIATE_TEST_SUITE_P(Rows, DllSearchFallback, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DllSearchCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
