// The walk for acad.exe and its notification, without the pages' windows:
// the welcome page object alone, its search and its ready page's AcadFolder,
// on the real drive C: under Wine (WizardDrive.h says what it may touch).
#include <string>

#include "WizardFixture.h"

namespace {

class AcadSearch : public WizardFixture {
 protected:
  std::string Search() { return WalkOnce(); }
};

TEST_F(AcadSearch, FolderOfTheMatchWithItsBackslash) {
  PutAcadExe("AutoCAD/acad.exe");
  EXPECT_EQ(FolderOf("autocad"), Search());
}

TEST_F(AcadSearch, NameMatchesWithoutCase) {
  PutAcadExe("AutoCAD/ACAD.EXE");
  EXPECT_EQ(FolderOf("autocad"), Search());
}

TEST_F(AcadSearch, RootCopyIsExaminedLastAndWins) {
  PutAcadExe("A/acad.exe");
  PutAcadExe("B/acad.exe");
  ASSERT_TRUE(PutFileAtDriveRoot("acad.exe", testacad::ExeImage(16, 0)));
  EXPECT_EQ("c:\\", Search());
}

TEST_F(AcadSearch, NothingFoundKeepsTheEarlierFolder) {
  CWelcomePage page;
  page.ReadyPage.SetAcadFolder("c:\\Before\\");
  page.FileSearch.SetNotify(&CWelcomePage::OnAcadSearchNotify, &page);
  page.StartAcadSearch();
  EXPECT_STREQ("c:\\Before\\", page.ReadyPage.AcadFolder);
}

}  // namespace
