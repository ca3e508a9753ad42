// The walk for acad.exe and its notification where the stand-in must set the
// scene (DOS attributes) or count calls; the rest: ../AcadSearchWalkTest.cpp.
#include <string>

#include "../WizardFixture.h"

namespace {

class AcadSearchSim : public WizardFixture {
 protected:
  std::string Search() { return WalkOnce(); }
};

TEST_F(AcadSearchSim, FileWithoutTheArchiveBitIsNotFound) {
  PutAcadExe("AutoCAD/acad.exe");
  ASSERT_TRUE(SimSetDosAttributes("C:\\AutoCAD\\acad.exe", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ("", Search());
}

// The walk reports it, but a folder has no version resource: no AutoCAD.
TEST_F(AcadSearchSim, FolderNamedAcadExeWithTheArchiveBitIsPassedOver) {
  MakeFolder("Tools/acad.exe");
  ASSERT_TRUE(SimSetDosAttributes("C:\\Tools\\acad.exe",
                                  FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ("", Search());
}

// Codes other than a match change nothing but still empty the queue; the
// program-end request is left for the modal loop, and the pump neither
// takes it nor keeps looking at it.
TEST_F(AcadSearchSim, OtherCodesOnlyPumpAndLeaveTheQuitRequest) {
  CWelcomePage page;
  PutAcadExe("Other/acad.exe");
  page.FileSearch.Results.Add("c:\\Other\\acad.exe");
  page.ReadyPage.SetAcadFolder("c:\\Kept\\");
  for (int status : {NOTIFY_NO_MATCH, NOTIFY_FOLDER, NOTIFY_TEXT_PROGRESS}) {
    ASSERT_TRUE(PostMessageA(nullptr, WM_USER, 0, 0));
    ASSERT_TRUE(PostMessageA(nullptr, WM_USER, 1, 0));
    CWelcomePage::OnAcadSearchNotify(&page.FileSearch, status, &page);
    MSG left;
    EXPECT_FALSE(PeekMessageA(&left, nullptr, 0, 0, PM_NOREMOVE)) << status;
    EXPECT_STREQ("c:\\Kept\\", page.ReadyPage.AcadFolder) << status;
  }
  PostQuitMessage(7);
  const int before = SimCallCount("PeekMessageA");
  CWelcomePage::OnAcadSearchNotify(&page.FileSearch, NOTIFY_FOLDER, &page);
  CWelcomePage::OnAcadSearchNotify(&page.FileSearch, NOTIFY_MATCH, &page);
  const int peeks = SimCallCount("PeekMessageA") - before;
  MSG quit;
  ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
  EXPECT_EQ(7u, quit.wParam);
  EXPECT_LE(peeks, 2);
  // The match still reached the ready page with the request pending.
  EXPECT_STREQ("c:\\Other\\", page.ReadyPage.AcadFolder);
}

// A message gone by the removing look (on Windows only another thread or a
// hook could take it; a fault here): the pump stops, dispatching nothing,
// and the message waits for the next pump.
TEST_F(AcadSearchSim, AMessageGoneByTheRemovingLookEndsThePump) {
  CWelcomePage page;
  ASSERT_TRUE(PostMessageA(nullptr, WM_USER, 0, 0));
  const int before = SimCallCount("PeekMessageA");
  SimFailCall("PeekMessageA", nullptr, 2, 1);
  CWelcomePage::OnAcadSearchNotify(&page.FileSearch, NOTIFY_FOLDER, &page);
  EXPECT_EQ(2, SimCallCount("PeekMessageA") - before);
  MSG left;
  ASSERT_TRUE(PeekMessageA(&left, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(static_cast<UINT>(WM_USER), left.message);
  CWelcomePage::OnAcadSearchNotify(&page.FileSearch, NOTIFY_FOLDER, &page);
  EXPECT_FALSE(PeekMessageA(&left, nullptr, 0, 0, PM_NOREMOVE));
}

}  // namespace
