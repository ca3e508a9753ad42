// On the system the tests run on (Wine 8, or the stand-in), the strongest
// limit is there and takes.
#include <gtest/gtest.h>

#include "platform/framework/DllSearch.h"

TEST(DllSearch, SystemWithSetDefaultDllDirectoriesLimitsToSystem32) {
  EXPECT_EQ(DLL_SEARCH_SYSTEM32_ONLY, LimitDllSearch());
}
