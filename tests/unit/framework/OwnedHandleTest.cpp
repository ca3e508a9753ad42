// COwnedHandle releases the handle it holds exactly once, when it lets it go
// or goes itself, and never a value that is no handle.
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/OwnedHandle.h"

namespace {

std::vector<HANDLE> g_released;

struct RecordRelease {
  BOOL operator()(HANDLE h) const {
    g_released.push_back(h);
    return TRUE;
  }
};

typedef COwnedHandle<RecordRelease> CTestHandle;

HANDLE Fake(uintptr_t n) { return reinterpret_cast<HANDLE>(n); }

TEST(COwnedHandle, ReleasesWhatItHoldsOnce) {
  g_released.clear();
  {
    CTestHandle h(Fake(0x10));
    EXPECT_TRUE(h.IsValid());
    h.Attach(Fake(0x20));  // the first one goes now
    EXPECT_EQ(std::vector<HANDLE>{Fake(0x10)}, g_released);
    EXPECT_EQ(Fake(0x20), h.Get());
  }
  EXPECT_EQ((std::vector<HANDLE>{Fake(0x10), Fake(0x20)}), g_released);

  g_released.clear();
  {
    CTestHandle h(Fake(0x30));
    EXPECT_TRUE(h.Close());
    EXPECT_FALSE(h.IsValid());
    EXPECT_TRUE(h.Close());  // nothing left to release
    CTestHandle kept(Fake(0x40));
    EXPECT_EQ(Fake(0x40), kept.Detach());  // given up, not released
    EXPECT_FALSE(kept.IsValid());
  }
  EXPECT_EQ(std::vector<HANDLE>{Fake(0x30)}, g_released);
}

// The two values calls give for "no handle" are never released.
TEST(COwnedHandle, NullAndInvalidAreNoHandles) {
  g_released.clear();
  for (HANDLE none : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
    CTestHandle h(none);
    EXPECT_FALSE(h.IsValid());
    EXPECT_TRUE(h.Close());
    h.Attach(none);
  }
  EXPECT_TRUE(g_released.empty());
}

}  // namespace
