// The fault tables against the build: every Win32 name the program's own
// objects call is failed by a table or a test of its own, or listed as one
// the stand-in never fails, with why; a name a table tries is one the
// stand-in can fail. FaultSurface.h is read from the build's objects and the
// stand-in's sources (tools/fault-surface.py).
#include <gtest/gtest.h>

#include <string>

#include "FaultCalls.h"
#include "FaultSurface.h"

namespace {

bool Tried(const std::string& call) {
  return faultcalls::kInstallation.count(call) || faultcalls::kWindows.count(call) ||
         faultcalls::kWalk.count(call) || faultcalls::kAcadChoice.count(call) ||
         faultcalls::kElsewhere.count(call);
}

TEST(FaultSurface, EveryCallOfTheProgramIsFailedOrSaysWhyNot) {
  for (const std::string& call : faultsurface::kProductCalls) {
    const bool listed = faultcalls::kCannotFail.count(call) != 0;
    if (faultsurface::kFailable.count(call)) {
      EXPECT_TRUE(Tried(call)) << call << " can be failed, and no table or test tries it";
      EXPECT_FALSE(listed) << call << " can be failed, yet is listed as one that cannot";
    } else {
      EXPECT_TRUE(listed) << call << " cannot be failed, and nothing says why";
    }
  }
}

TEST(FaultSurface, EveryNameTheListsHoldIsOneTheProgramCalls) {
  for (const auto& [call, why] : faultcalls::kCannotFail) {
    EXPECT_TRUE(faultsurface::kProductCalls.count(call)) << call << " is no longer called";
    EXPECT_FALSE(why.empty()) << call;
  }
  for (const auto* table : {&faultcalls::kInstallation, &faultcalls::kWindows, &faultcalls::kWalk,
                            &faultcalls::kAcadChoice})
    for (const std::string& call : *table) {
      EXPECT_TRUE(faultsurface::kProductCalls.count(call)) << call << " is no longer called";
      EXPECT_TRUE(faultsurface::kFailable.count(call)) << call << " cannot be failed";
    }
  for (const auto& [call, test] : faultcalls::kElsewhere) {
    EXPECT_TRUE(faultsurface::kProductCalls.count(call)) << call << " is no longer called";
    EXPECT_TRUE(faultsurface::kFailable.count(call)) << call << " cannot be failed";
  }
}

}  // namespace
