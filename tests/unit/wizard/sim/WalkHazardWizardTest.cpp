// The whole wizard over a drive full of hazards: link loops, a tree deeper
// than MAX_PATH with an acad.exe past the limit, a folder that cannot be
// read with one inside, 50,000 entries in one folder, names above 127. The
// user installs while the walk is on; the pages answer, the walk ends, and
// only the acad.exe that can be reached is ever the found folder.
#include <filesystem>
#include <string>

#include "../WizardFixture.h"
#include "LargeTrees.h"

namespace {

const std::string kAcad = "Progr\xE4mme\xA0\xFF/AutoCAD";
const std::string kAcadWin = "c:\\progr\xE4mme\xA0\xFF\\autocad\\";  // as AcadFolder(), lower case

class WalkHazardWizard : public WizardFixture {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    SeedAutoCadInRegistry();
    PutAcadExe(kAcad + "/acad.exe");
    PutFile(kAcad + "/support/ACAD.RX", "acad.arx\n");
    PutAcadExe("locked/AutoCAD/acad.exe");
    MakeFolder("loops/A");
    MakeFolder("loops/B");
    std::filesystem::create_directory_symlink(Root(), Posix("loops/root"));
    std::filesystem::create_directory_symlink(Posix("loops/B"), Posix("loops/A/toB"));
    std::filesystem::create_directory_symlink(Posix("loops/A"), Posix("loops/B/toA"));
    MakeDeepTree(Posix("deep"), 300, "acad.exe", false);
    MakeFolderOfFiles(Posix("big"), 50000);
    SimFailCall("FindFirstFileExA", "\\locked\\", 1, -1, ERROR_ACCESS_DENIED);
  }
};

TEST_F(WalkHazardWizard, InstallDuringTheWalkAndTheWalkEnds) {
  bool strayFolder = false;
  Watch([&] {
    const std::string found = AcadFolder();
    if (!found.empty() && found != kAcadWin) strayFolder = true;
  });
  std::string folderAtClick;
  AtIdleOrNotify(
      "Next", [this] { return Visible(Welcome()); },
      [this] { ASSERT_TRUE(desktop::Click(Welcome(), IDOK)); });
  AtNotify(
      "Install It early in the walk", [this] { return m_notifications >= 3 && Visible(Ready()); },
      [&] {
        folderAtClick = AcadFolder();
        ASSERT_TRUE(desktop::Click(Ready(), IDOK));
      });
  // The done page comes up while the walk still runs.
  AtNotify(
      "Finish", [this] { return Visible(Done()); },
      [this] { ASSERT_TRUE(desktop::Click(Done(), IDOK)); });
  EXPECT_EQ(IDOK, Run());

  EXPECT_FALSE(strayFolder);
  EXPECT_EQ(kAcadWin, AcadFolder());  // the walk went on to the end and found it
  EXPECT_TRUE(SimMessageBoxes().empty());
  const bool viaSearch = !folderAtClick.empty();
  EXPECT_EQ(viaSearch ? "acad.arx\n\nquillmark.arx\n" : "acad.arx\n",
            GetFile(kAcad + "/support/ACAD.RX"));
  EXPECT_EQ(viaSearch ? "" : "\nquillmark.arx\n", GetFile("Reg/support/ACAD.RX"));
  EXPECT_EQ(0, SimOpenHandleCount());
}

}  // namespace
