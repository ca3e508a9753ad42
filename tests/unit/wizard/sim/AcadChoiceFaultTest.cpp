// The walk's choice of AutoCAD 2004 when a call it needs fails. A release
// that cannot be read is no release 16.0: the match is passed over, so the
// add-in never goes to an AutoCAD that was not made sure of; the registry
// route still decides at the install. Registry entries that cannot be read
// name no folder: then the versions alone decide.
#include <string>

#include "../WizardFixture.h"
#include "FaultCalls.h"

namespace {

struct ChoiceFault {
  const char* call;
  const char* subject;     // null: every call of that name
  const char* byVersion;   // found with a 2004 acad.exe and no entries
  const char* registered;  // found with the entries naming a plain acad.exe's folder
};

const char kAcad2004[] = "c:\\q\\autocad 2004\\";

const ChoiceFault kFaults[] = {
    {nullptr, nullptr, kAcad2004, kAcad2004},
    {"GetSystemDirectoryA", nullptr, "", kAcad2004},
    {"LoadLibraryExA", "version.dll", "", kAcad2004},
    {"GetProcAddress", "GetFileVersionInfoSizeA", "", kAcad2004},
    {"GetProcAddress", "GetFileVersionInfoA", "", kAcad2004},
    {"GetProcAddress", "VerQueryValueA", "", kAcad2004},
    {"ReadFile", "acad.exe", "", kAcad2004},
    {"GetFileVersionInfoSizeA", nullptr, "", kAcad2004},
    {"GetFileVersionInfoA", nullptr, "", kAcad2004},
    {"VerQueryValueA", nullptr, "", kAcad2004},
    // The entries unread: the plain file in their folder is no match, the
    // 2004 program examined after it is.
    {"RegOpenKeyA", "R16.0", kAcad2004, "c:\\q\\"},
    {"RegQueryValueExA", "AcadLocation", kAcad2004, "c:\\q\\"},
    // Closing a key that was read changes nothing.
    {"RegCloseKey", nullptr, kAcad2004, kAcad2004},
};

class AcadChoiceFault : public WizardFixture, public ::testing::WithParamInterface<ChoiceFault> {
 protected:
  std::string Walk() {
    const ChoiceFault& f = GetParam();
    if (f.call) SimFailCall(f.call, f.subject, 1, -1);
    const std::string found = WalkOnce();
    SimClearFaults();
    return found;
  }
};

TEST_P(AcadChoiceFault, ByVersion) {
  PutAcadExe("Q/AutoCAD 2004/acad.exe");
  EXPECT_EQ(GetParam().byVersion, Walk());
}

TEST_P(AcadChoiceFault, ByRegisteredFolder) {
  PutFile("Q/AutoCAD 2004/acad.exe", "MZ");
  PutAcadExe("Q/acad.exe");
  testreg::SetString(HKEY_LOCAL_MACHINE, (std::string(kRelease) + "\\ACAD-201:409").c_str(),
                     "AcadLocation", "C:\\Q\\AutoCAD 2004");
  EXPECT_EQ(GetParam().registered, Walk());
}

INSTANTIATE_TEST_SUITE_P(Calls, AcadChoiceFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<ChoiceFault>& info) {
                           std::string name = info.param.call ? info.param.call : "None";
                           if (info.param.subject &&
                               std::string(info.param.subject) != "acad.exe" &&
                               std::string(info.param.subject) != "version.dll")
                             name += std::string("_") + info.param.subject;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Every call the choice makes has its row.
TEST(AcadChoiceFaultTable, CoversEveryCallOfTheChoice) {
  std::set<std::string> rows;
  for (const ChoiceFault& f : kFaults)
    if (f.call) rows.insert(f.call);
  EXPECT_EQ(faultcalls::kAcadChoice, rows);
}

}  // namespace
