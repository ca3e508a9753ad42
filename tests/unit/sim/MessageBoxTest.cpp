// MessageBoxA: what was shown, and the answers a test gives.
#include "WindowFixture.h"

namespace {

using simtest::WindowTest;

TEST_F(WindowTest, MessageBoxRecordsAndReturnsTheQueuedAnswers) {
  HWND owner = Create(200);
  SimQueueMessageBoxAnswer(IDCANCEL);
  SimQueueMessageBoxAnswer(0);  // could not be shown
  EXPECT_EQ(MessageBoxA(owner, "Not find ACAD.RX!", "Waring", MB_OK | MB_ICONWARNING), IDCANCEL);
  EXPECT_EQ(MessageBoxA(owner, "second", "Waring", MB_OK), 0);
  EXPECT_EQ(MessageBoxA(nullptr, "third", nullptr, MB_OK), IDOK);  // the default answer

  const auto& boxes = SimMessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].text, "Not find ACAD.RX!");
  EXPECT_EQ(boxes[0].caption, "Waring");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
  EXPECT_EQ(boxes[0].result, IDCANCEL);
  EXPECT_TRUE(boxes[0].ownerDisabledWhileUp);
  EXPECT_EQ(boxes[1].result, 0);
  EXPECT_EQ(boxes[2].caption, "Error");  // Windows' caption for a null one
  EXPECT_FALSE(boxes[2].ownerDisabledWhileUp);
  EXPECT_TRUE(IsWindowEnabled(owner));  // enabled again once answered
}

TEST_F(WindowTest, WhileABoxIsUpTheHookSeesThePagesAndNothingIsDispatched) {
  HWND a = Create(200);
  HWND b = Create(201);
  SimPumpMessages();
  simtest::EndOnCommand() = true;
  SimClick(a, IDOK);  // waits in the queue while the box is up
  std::vector<HWND> visible;
  bool ownerEnabled = true;
  HWND focus = GetDlgItem(a, IDOK);
  ASSERT_EQ(SimFocus(), focus);
  SimSetMessageBoxHook([&](const SimMessageBoxRecord& r) {
    visible = SimVisibleTopLevels();
    ownerEnabled = IsWindowEnabled(r.owner) != FALSE;
    focus = SimFocus();
    return -1;  // leave the answer to the queue
  });
  SimQueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(MessageBoxA(a, "text", "Waring", MB_ICONWARNING), IDOK);
  EXPECT_EQ(visible, std::vector<HWND>{a});
  EXPECT_FALSE(ownerEnabled);
  EXPECT_EQ(focus, nullptr);  // the disabled page has lost it
  EXPECT_EQ(SimMessageBoxes()[0].visibleWhileUp, std::vector<HWND>{a});
  EXPECT_FALSE(SimDialogEnded(a));  // the click was not dispatched by the box
  EXPECT_EQ(SimQueuedMessageCount(), 1u);

  // A box that pumps, as a real one does, runs the waiting click.
  SimSetMessageBoxHook([](const SimMessageBoxRecord&) { return IDOK; });
  SimSetMessageBoxPumps(true);
  MessageBoxA(b, "again", "Waring", MB_OK);
  EXPECT_TRUE(SimDialogEnded(a));
}

TEST_F(WindowTest, AnInjectedFailureIsRecordedAndReturnsZero) {
  SimFailCall("MessageBoxA", "ACAD");
  EXPECT_EQ(MessageBoxA(nullptr, "Not find ACAD.RX!", "Waring", MB_OK), 0);
  EXPECT_EQ(MessageBoxA(nullptr, "Other", "Waring", MB_OK), IDOK);
  ASSERT_EQ(SimMessageBoxes().size(), 2u);
  EXPECT_EQ(SimMessageBoxes()[0].result, 0);
}

}  // namespace
