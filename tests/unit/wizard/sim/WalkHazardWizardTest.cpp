// The whole wizard over a drive full of hazards: link loops, a tree deeper
// than MAX_PATH with an acad.exe past the limit, a folder that cannot be
// read with one inside, 50,000 entries in one folder, names above 127. The
// user installs while the walk is on; the pages answer, the walk ends, and
// only the acad.exe that can be reached is ever the found folder.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "tests/unit/wizard/sim/AcadSearchFixture.h"

namespace {

const std::string kAcad = "Progr\xE4mme\xA0\xFF/AutoCAD";
const std::string kAcadWin = "c:\\progr\xE4mme\xA0\xFF\\autocad\\";  // as AcadFolder(), lower case

class WalkHazardWizard : public WizardScript {
 protected:
  void SetUp() override {
    WizardScript::SetUp();
    PutFile(kAcad + "/acad.exe", "MZ");
    PutFile(kAcad + "/support/ACAD.RX", "acad.arx\n");
    PutFile("locked/AutoCAD/acad.exe", "MZ");
    MakeFolder("loops/A");
    MakeFolder("loops/B");
    std::filesystem::create_directory_symlink(Root(), Posix("loops/root"));
    std::filesystem::create_directory_symlink(Posix("loops/B"), Posix("loops/A/toB"));
    std::filesystem::create_directory_symlink(Posix("loops/A"), Posix("loops/B/toA"));
    std::string deep = "deep";
    for (int level = 0; level < 300; ++level) deep += "/d";
    PutFile(deep + "/acad.exe", "MZ");
    MakeFolder("big");
    char name[32];
    for (int i = 0; i < 50000; ++i) {
      std::snprintf(name, sizeof name, "big/f%05d.dat", i);
      std::ofstream(Posix(name));
    }
    SimFailCall("FindFirstFileExA", "\\locked\\", 1, -1, ERROR_ACCESS_DENIED);
  }
};

TEST_F(WalkHazardWizard, InstallDuringTheWalkAndTheWalkEnds) {
  int lastListed = 0;
  int widestGap = 0;  // FindNextFileA calls between two looks at the queue
  bool strayFolder = false;
  Watch([&] {
    const int listed = SimCallCount("FindNextFileA");
    widestGap = std::max(widestGap, listed - lastListed);
    lastListed = listed;
    const std::string found = AcadFolder();
    if (!found.empty() && found != kAcadWin) strayFolder = true;
  });
  std::string folderAtClick;
  bool doneWhileWalking = false;
  Then("Next", [this] { return Visible(Welcome()); },
       [this] { ASSERT_TRUE(SimClick(Welcome(), IDOK)); });
  Then("Install It early in the walk", [this] { return InWalk() && m_peeks >= 3 && Visible(Ready()); },
       [&] {
         folderAtClick = AcadFolder();
         ASSERT_TRUE(SimClick(Ready(), IDOK));
       });
  Then("Finish", [this] { return Visible(Done()); },
       [&] {
         doneWhileWalking = InWalk();
         ASSERT_TRUE(SimClick(Done(), IDOK));
       });
  CWelcomePage welcome;
  EXPECT_EQ(IDOK, Run(welcome));

  EXPECT_TRUE(doneWhileWalking);
  EXPECT_FALSE(strayFolder);
  EXPECT_EQ(kAcadWin, AcadFolder());  // the walk went on to the end and found it
  EXPECT_TRUE(SimMessageBoxes().empty());
  const bool viaSearch = !folderAtClick.empty();
  EXPECT_EQ(viaSearch ? "acad.arx\n\nquillmark.arx\n" : "acad.arx\n",
            GetFile(kAcad + "/support/ACAD.RX"));
  EXPECT_EQ(viaSearch ? "" : "\nquillmark.arx\n", GetFile("Reg/support/ACAD.RX"));
  EXPECT_EQ(0, SimOpenHandleCount());
  std::printf("walk hazards in the wizard: %d looks at the queue, widest gap %d listing steps\n",
              m_peeks, widestGap);
}

}  // namespace
