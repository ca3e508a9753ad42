// Message maps: each class's table is searched before its base's, and a
// command matches on both its notification code and its id.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/MessageMap.h"

namespace {

// The handlers are not virtual: which OnPaint runs depends on the table where the entry is found,
// not on C++ overriding.
class CBaseTarget : public CCmdTarget {
 public:
  // Shared by the base and derived handlers, so one string shows both who ran and in what order.
  std::string log;
  void OnPaint() { log += "base-paint "; }
  void OnDestroy() { log += "base-destroy "; }
  void OnSeven() { log += "base-7 "; }
  DECLARE_MESSAGE_MAP()
};

class CDerivedTarget : public CBaseTarget {
 public:
  void OnPaint() { log += "derived-paint "; }
  void OnClicked() { log += "derived-clicked "; }
  HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(static_cast<intptr_t>(0x1234)); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_COMMAND(7, &CBaseTarget::OnSeven)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
ON_WM_PAINT()
ON_BN_CLICKED(1002, &CDerivedTarget::OnClicked)
ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

LRESULT Dispatch(CCmdTarget& t, UINT message, UINT code = 0, UINT id = 0) {
  const AFX_MSGMAP_ENTRY* e = t.FindEntry(message, code, id);
  // -1 tells "no entry" from a handler's result; no handler here returns it.
  return e ? t.CallEntry(e) : -1;
}

}  // namespace

TEST(MessageMap, DerivedEntriesComeFirstAndTheBaseChainFollows) {
  CDerivedTarget t;
  Dispatch(t, WM_PAINT);
  Dispatch(t, WM_DESTROY);
  EXPECT_TRUE(t.OnCmdMsg(7, 0));
  EXPECT_TRUE(t.OnCmdMsg(1002, BN_CLICKED));
  // WM_PAINT stops at the derived entry and does not reach the base one, while WM_DESTROY and
  // command 7 are found only in the base table.
  EXPECT_EQ("derived-paint base-destroy base-7 derived-clicked ", t.log);
}

TEST(MessageMap, CommandsMatchCodeAndIdAndOtherMessagesAreUnhandled) {
  CDerivedTarget t;
  // BN_CLICKED is 0, so the id fits here but the code does not; the next call has it the other way
  // round.
  EXPECT_FALSE(t.OnCmdMsg(1002, 1));  // not a click
  EXPECT_FALSE(t.OnCmdMsg(1000, BN_CLICKED));
  EXPECT_EQ(nullptr, t.FindEntry(WM_CLOSE, 0, 0));
  EXPECT_EQ("", t.log);
  CBaseTarget base;
  // The search goes from a class up to its bases, so a base object does not see entries of the
  // derived class.
  EXPECT_EQ(nullptr, base.FindEntry(WM_QUERYDRAGICON, 0, 0));
  EXPECT_FALSE(base.OnCmdMsg(1002, BN_CLICKED));
}

TEST(MessageMap, AHandlerWithAResultHandsItBack) {
  CDerivedTarget t;
  EXPECT_EQ(0x1234, Dispatch(t, WM_QUERYDRAGICON));
}
