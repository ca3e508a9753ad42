// CSimCodePage: the stand-in's ANSI code page set for as long as the object
// lives, then back to 1252. Native test programs only.
#pragma once

#include <gtest/gtest.h>

#include "platform/sim/Control.h"

class CSimCodePage {
 public:
  explicit CSimCodePage(UINT codePage) { EXPECT_TRUE(SimSetAnsiCodePage(codePage)); }
  ~CSimCodePage() { SimSetAnsiCodePage(1252); }
  CSimCodePage(const CSimCodePage&) = delete;
  CSimCodePage& operator=(const CSimCodePage&) = delete;
};
