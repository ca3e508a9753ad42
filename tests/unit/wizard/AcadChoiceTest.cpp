// Which acad.exe the walk keeps: AutoCAD 2004's own. Another AutoCAD
// (2005 to 2008 keep the program name) and a copy of 2004's folder are
// passed over; a match in the folder the registry names wins over all.
// Each layout lies below C:\Q, whose own entries the walk takes after its
// subfolders': "Q" is examined after "Q/...".
#include <string>
#include <vector>

#include "WizardFixture.h"

namespace {

enum Kind { R2004, R2005, R2006, R2007, R2008, PLAIN };

struct Exe {
  const char* folder;  // below the test's C:\, with "/"
  Kind kind;
};

struct ChoiceCase {
  const char* name;
  std::vector<Exe> exes;
  const char* registered;  // AcadLocation, or null for no AutoCAD entries
  const char* found;       // AcadFolder after the walk, without letter case
};

class AcadChoice : public WizardFixture, public ::testing::WithParamInterface<ChoiceCase> {
 protected:
  void Plant(const Exe& exe) {
    const std::string rel = std::string(exe.folder) + "/acad.exe";
    const uint16_t releases[][2] = {{16, 0}, {16, 1}, {16, 2}, {17, 0}, {17, 1}};
    if (exe.kind == PLAIN) {
      PutFile(rel, "MZ placeholder");
    } else {
      PutAcadExe(rel, releases[exe.kind][0], releases[exe.kind][1]);
    }
  }
  // A path of the table, written from C:\, moved below the test's own
  // folder as it is written (letter case, doubled separators).
  std::string Local(const std::string& path) const {
    if (path.size() < 3) return path;
    return path.substr(0, 2) + Win("").substr(2) + path.substr(3);
  }
};

TEST_P(AcadChoice, KeepsAutoCad2004sOwn) {
  const ChoiceCase& c = GetParam();
  for (const Exe& exe : c.exes) Plant(exe);
  if (c.registered) {
    const std::string product = std::string(kRelease) + "\\ACAD-201:409";
    ASSERT_TRUE(testreg::SetString(HKEY_LOCAL_MACHINE, product.c_str(), "AcadLocation",
                                   Local(c.registered).c_str()));
  }
  EXPECT_EQ(Lower(Local(c.found)), WalkOnce());
}

const ChoiceCase kChoices[] = {
    {"Acad2008AfterAcad2004",
     {{"Q/AutoCAD 2004", R2004}, {"Q", R2008}},
     nullptr,
     "c:\\q\\autocad 2004\\"},
    {"Acad2005AfterAcad2004",
     {{"Q/AutoCAD 2004", R2004}, {"Q", R2005}},
     nullptr,
     "c:\\q\\autocad 2004\\"},
    {"Acad2006AfterAcad2004",
     {{"Q/AutoCAD 2004", R2004}, {"Q", R2006}},
     nullptr,
     "c:\\q\\autocad 2004\\"},
    {"Acad2007AfterAcad2004",
     {{"Q/AutoCAD 2004", R2004}, {"Q", R2007}},
     nullptr,
     "c:\\q\\autocad 2004\\"},
    {"PlainFileAfterAcad2004",
     {{"Q/AutoCAD 2004", R2004}, {"Q", PLAIN}},
     nullptr,
     "c:\\q\\autocad 2004\\"},
    {"LatestOfTwoAcad2004sWins", {{"Q/AutoCAD 2004", R2004}, {"Q", R2004}}, nullptr, "c:\\q\\"},
    {"OnlyOtherAutoCadsFindsNothing", {{"Q/AutoCAD 2008", R2008}, {"Q", PLAIN}}, nullptr, ""},
    // The registered folder's acad.exe needs no version resource, and a
    // copy examined after it does not replace it.
    {"RegisteredFolderBeforeACopy",
     {{"Q/AutoCAD 2004", PLAIN}, {"Q", R2004}},
     "C:\\Q\\AutoCAD 2004",
     "c:\\q\\autocad 2004\\"},
    // A copy examined first gives way to it, whatever its acad.exe says.
    {"RegisteredFolderAfterACopy",
     {{"Q/Copy of AutoCAD 2004", R2004}, {"Q", R2008}},
     "C:\\Q",
     "c:\\q\\"},
    {"RegisteredFolderWrittenOtherwise",
     {{"Q/AutoCAD 2004", PLAIN}, {"Q", R2004}},
     "c:\\\\q\\AUTOCAD 2004\\",
     "c:\\q\\autocad 2004\\"},
    // Entries that name a folder with no acad.exe: the versions decide.
    {"RegisteredFolderWithoutAMatch",
     {{"Q/AutoCAD 2004 - Copy", R2004}, {"Q", PLAIN}},
     "C:\\Elsewhere",
     "c:\\q\\autocad 2004 - copy\\"},
};

INSTANTIATE_TEST_SUITE_P(Layouts, AcadChoice, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
