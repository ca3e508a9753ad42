// "Install It" with each Win32 call of the installation failing in turn:
// the warning shown (or none), the page left on the screen, what was
// written, and that no file, listing or key stays open. The click comes
// once the walk is over, so every call counted after it is the
// installation's own.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../WizardFixture.h"
#include "FaultCalls.h"
#include "install/Installation.h"

namespace {

const char kRelease[] = "Software\\Autodesk\\AutoCAD\\R16.0";
const std::string kPriorReg = "acad.arx\r\n";   // C:\Reg\support\ACAD.RX before
const std::string kPriorOther = "other.arx\n";  // C:\Other\support\ACAD.RX before
const std::string kRecord = "\nquillmark.arx\n";
const std::vector<std::string> kFiles = {"quillmark.arx", "readme.txt"};

enum Target { kNone, kReg, kOther };

// Which add-in files reach the support folder, given the listing's order of
// the current folder's entries.
typedef std::function<std::set<std::string>(const std::vector<std::string>& order)> CopiedFn;

std::set<std::string> All(const std::vector<std::string>&) {
  return std::set<std::string>(kFiles.begin(), kFiles.end());
}
std::set<std::string> NoFiles(const std::vector<std::string>&) { return {}; }
// The files listed before `name`: the copy stops at the first that fails.
CopiedFn ListedBefore(const std::string& name) {
  return [name](const std::vector<std::string>& order) {
    std::set<std::string> s;
    for (size_t i = 0; i < order.size() && order[i] != name; ++i)
      for (const std::string& f : kFiles)
        if (order[i] == f) s.insert(f);
    return s;
  };
}

struct FaultCase {
  const char* what;
  const char* call;  // the call this row fails, counted for coverage; null for combinations
  std::function<void()> arm;
  std::string warning;  // "" when no box comes up
  char page;            // what is on the screen afterwards: 'D' done, 'R' ready
  bool marker;
  Target appended;  // the ACAD.RX that got the record
  Target copiedTo;
  CopiedFn copied;
  std::string regAfter;  // C:\Reg\support\ACAD.RX afterwards
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

std::function<void()> Fail(const char* call, int nth, const char* subject = nullptr) {
  return [=] { SimFailCall(call, subject, nth, 1); };
}

const char kNoAcad[] = "Not find AutoCAD2004!";
const char kNoLoadList[] = "Not find ACAD.RX!";
const std::string kNoAddin = ::kWarnNoAddin;
const std::string kNoListing =
    "The setup cannot read the files of its folder:\nAccess is denied.\n\n"
    "Nothing has been installed.";
std::string CopyFailed(const std::string& name, const std::string& reason = "Access is denied.") {
  return "Could not copy " + name + ":\n" + reason + "\n\nThe add-in is not completely installed.";
}

const std::string kAppended = kPriorReg + kRecord;

// Registry: CurVer names ACAD-999:409 (C:\Reg); the default product key
// ACAD-201:409 names C:\Other. The add-in folder lists ".", "..", the two
// files (readme.txt read-only) and a subfolder.
std::vector<FaultCase> Cases() {
  std::vector<FaultCase> c = {
      {"Baseline", nullptr, [] {}, "", 'D', true, kReg, kReg, All, kAppended},
      // Support folder from the registry.
      {"RegOpenKeyA_1_ReleaseKey", "RegOpenKeyA", Fail("RegOpenKeyA", 1), kNoAcad, 'R', false,
       kNone, kNone, NoFiles, kPriorReg},
      {"RegQueryValueExA_1_CurVer_DefaultProductKey", "RegQueryValueExA",
       Fail("RegQueryValueExA", 1), "", 'D', true, kOther, kOther, All, kPriorReg},
      {"RegCloseKey_1_ReleaseKey", "RegCloseKey", Fail("RegCloseKey", 1), "", 'D', true, kReg, kReg,
       All, kAppended},
      {"RegOpenKeyA_2_ProductKey", "RegOpenKeyA", Fail("RegOpenKeyA", 2), kNoAcad, 'R', false,
       kNone, kNone, NoFiles, kPriorReg},
      {"RegQueryValueExA_2_AcadLocation", "RegQueryValueExA", Fail("RegQueryValueExA", 2), kNoAcad,
       'R', false, kNone, kNone, NoFiles, kPriorReg},
      {"RegCloseKey_2_ProductKey", "RegCloseKey", Fail("RegCloseKey", 2), "", 'D', true, kReg, kReg,
       All, kAppended},
      // The marker.
      {"RegOpenKeyExA_1_Marker", "RegOpenKeyExA", Fail("RegOpenKeyExA", 1), "", 'D', false, kReg,
       kReg, All, kAppended},
      {"RegSetValueExA_1_Marker", "RegSetValueExA", Fail("RegSetValueExA", 1), "", 'D', false, kReg,
       kReg, All, kAppended},
      {"RegCloseKey_3_Marker", "RegCloseKey", Fail("RegCloseKey", 3), "", 'D', true, kReg, kReg,
       All, kAppended},
      // The load list.
      {"CreateFileA_1_LoadList", "CreateFileA", Fail("CreateFileA", 1, "ACAD.RX"), kNoLoadList, 'R',
       true, kNone, kNone, NoFiles, kPriorReg},
      {"SetFilePointer_1_ToTheEnd", "SetFilePointer", Fail("SetFilePointer", 1), kNoLoadList, 'R',
       true, kNone, kNone, NoFiles, kPriorReg},
      {"WriteFile_1_Record", "WriteFile", Fail("WriteFile", 1), kNoLoadList, 'R', true, kNone,
       kNone, NoFiles, kPriorReg},
      {"CloseHandle_1_LoadList", "CloseHandle", Fail("CloseHandle", 1), "", 'D', true, kReg, kReg,
       All, kAppended},
      {"WriteFile_Short_CutBack", nullptr, [] { SimShortWrite("ACAD.RX", 7); }, kNoLoadList, 'R',
       true, kNone, kNone, NoFiles, kPriorReg},
      {"WriteFile_Short_CutBackMoveFails", nullptr,
       [] {
         SimShortWrite("ACAD.RX", 7);
         SimFailCall("SetFilePointer", nullptr, 2, 1);
       },
       kNoLoadList, 'R', true, kNone, kNone, NoFiles, kPriorReg + kRecord.substr(0, 7)},
      {"WriteFile_Short_CutBackTruncateFails", nullptr,
       [] {
         SimShortWrite("ACAD.RX", 7);
         SimFailCall("SetEndOfFile");
       },
       kNoLoadList, 'R', true, kNone, kNone, NoFiles, kPriorReg + kRecord.substr(0, 7)},
      // The listing, before anything is written.
      {"GetFullPathNameA_1_Listing", "GetFullPathNameA", Fail("GetFullPathNameA", 1), kNoListing,
       'R', false, kNone, kNone, NoFiles, kPriorReg},
      {"FindFirstFileExA_1_Listing", "FindFirstFileExA", Fail("FindFirstFileExA", 1), kNoListing,
       'R', false, kNone, kNone, NoFiles, kPriorReg},
      // Nothing listed: no add-in beside the setup.
      {"FindFirstFileExA_1_FolderEmpty", nullptr,
       [] { SimFailCall("FindFirstFileExA", nullptr, 1, 1, ERROR_FILE_NOT_FOUND); }, kNoAddin, 'R',
       false, kNone, kNone, NoFiles, kPriorReg},
      // A system without the extended listing: the plain one lists instead.
      {"FindFirstFileExA_Refused_PlainListingCopies", nullptr,
       [] { SimFailCall("FindFirstFileExA", nullptr, 1, 1, ERROR_INVALID_PARAMETER); }, "", 'D',
       true, kReg, kReg, All, kAppended},
      {"FindFirstFileExA_Refused_PlainListingFails", nullptr,
       [] {
         SimFailCall("FindFirstFileExA", nullptr, 1, 1, ERROR_INVALID_PARAMETER);
         SimFailCall("FindFirstFileA");
       },
       kNoListing, 'R', false, kNone, kNone, NoFiles, kPriorReg},
      {"FindClose_1_Listing", "FindClose", Fail("FindClose", 1), "", 'D', true, kReg, kReg, All,
       kAppended},
      // The check of each file, before anything is written: a source that
      // does not answer to its name, a target that cannot be opened.
      {"GetFileAttributesA_Source", "GetFileAttributesA",
       Fail("GetFileAttributesA", 1, "readme.txt"),
       "The setup cannot install readme.txt:\nAccess is denied.\n\nNothing has been installed.",
       'R', false, kNone, kNone, NoFiles, kPriorReg},
      {"CreateFileA_Target", "CreateFileA", Fail("CreateFileA", 1, "support\\quillmark.arx"),
       "The setup cannot install quillmark.arx:\nAccess is denied.\n\nNothing has been installed.",
       'R', false, kNone, kNone, NoFiles, kPriorReg},
      // The copy: it stops at the first file that fails.
      {"CopyFileA_AddIn", "CopyFileA", Fail("CopyFileA", 1, "quillmark.arx -> "),
       CopyFailed("quillmark.arx"), 'R', true, kReg, kReg, ListedBefore("quillmark.arx"),
       kAppended},
      {"CopyFileA_Readme", "CopyFileA", Fail("CopyFileA", 1, "readme.txt -> "),
       CopyFailed("readme.txt"), 'R', true, kReg, kReg, ListedBefore("readme.txt"), kAppended},
      // readme.txt comes from read-only media: its copy is made writable.
      // When that cannot be done, the copy is still there.
      {"GetFileAttributesA_ReadOnlyCopy", "GetFileAttributesA",
       Fail("GetFileAttributesA", 2, "support\\readme.txt"), "", 'D', true, kReg, kReg, All,
       kAppended},
      {"SetFileAttributesA_1_ReadOnlyCopy", "SetFileAttributesA", Fail("SetFileAttributesA", 1), "",
       'D', true, kReg, kReg, All, kAppended},
      // The system has no words for the error.
      {"FormatMessageA_CopyFailed", "FormatMessageA",
       [] {
         SimFailCall("CopyFileA", "quillmark.arx -> ");
         SimFailCall("FormatMessageA");
       },
       CopyFailed("quillmark.arx", "Error 5."), 'R', true, kReg, kReg,
       ListedBefore("quillmark.arx"), kAppended},
      // The boxes that cannot be shown: the install ends as when they are.
      {"MessageBoxA_NoAcad", "MessageBoxA",
       [] {
         SimFailCall("RegOpenKeyA");
         SimFailCall("MessageBoxA");
       },
       kNoAcad, 'R', false, kNone, kNone, NoFiles, kPriorReg},
      {"MessageBoxA_NoLoadList_Abandons", "MessageBoxA",
       [] {
         SimFailCall("WriteFile");
         SimFailCall("MessageBoxA");
       },
       kNoLoadList, 'R', true, kNone, kNone, NoFiles, kPriorReg},
      {"MessageBoxA_CopyFailed", "MessageBoxA",
       [] {
         SimFailCall("CopyFileA", "quillmark.arx -> ");
         SimFailCall("MessageBoxA");
       },
       CopyFailed("quillmark.arx"), 'R', true, kReg, kReg, ListedBefore("quillmark.arx"),
       kAppended},
  };
  // The listing of ".", "..", two files and a folder ends with the 5th
  // FindNextFileA; whichever fails, the entries after it are never seen,
  // so nothing is written. Even the last: nothing tells that no entry was
  // lost.
  static const char* const kNames[] = {"FindNextFileA_1", "FindNextFileA_2", "FindNextFileA_3",
                                       "FindNextFileA_4", "FindNextFileA_5"};
  for (int i = 1; i <= 5; ++i) {
    c.push_back({kNames[i - 1], "FindNextFileA", Fail("FindNextFileA", i), kNoListing, 'R', false,
                 kNone, kNone, NoFiles, kPriorReg});
  }
  return c;
}

class InstallFault : public WizardFixture {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    MakeFolder("Reg/support");
    MakeFolder("Other/support");
    MakeFolder("addin/sub");
    PutFile("Reg/support/ACAD.RX", kPriorReg);
    PutFile("Other/support/ACAD.RX", kPriorOther);
    PutFile("addin/quillmark.arx", "arx");
    PutFile("addin/readme.txt", "read me");
    ASSERT_TRUE(SetFileAttributesA("C:\\addin\\readme.txt", FILE_ATTRIBUTE_READONLY));
    SimRegSetString(HKEY_LOCAL_MACHINE, kRelease, "CurVer", "ACAD-999:409");
    SimRegSetString(HKEY_LOCAL_MACHINE, (std::string(kRelease) + "\\ACAD-999:409").c_str(),
                    "AcadLocation", "C:\\Reg");
    SimRegSetString(HKEY_LOCAL_MACHINE, (std::string(kRelease) + "\\ACAD-201:409").c_str(),
                    "AcadLocation", "C:\\Other");
    m_order = ListingOrder();
  }

  // The add-in folder's entries in the order the stand-in lists them.
  static std::vector<std::string> ListingOrder() {
    std::vector<std::string> order;
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA("C:\\addin\\*.*", &data);
    if (h == INVALID_HANDLE_VALUE) return order;
    do order.push_back(data.cFileName);
    while (FindNextFileA(h, &data));
    FindClose(h);
    return order;
  }

  struct Seen {
    char page = '?';
    int openHandles = -1;
    int openKeys = -1;
    std::set<std::string> calls;  // made by the installation, by name
  };

  // Next, then (walk over) arm the faults and click "Install It", then look
  // and leave the wizard from whichever page is up.
  Seen RunInstall(const std::function<void()>& arm) {
    Seen seen;
    std::map<std::string, int> before;
    AtIdle([this] {
      EXPECT_EQ('W', State());
      EXPECT_TRUE(desktop::Click(W, IDOK));
    });
    AtIdle([&] {
      EXPECT_EQ('R', State());
      before = SimCallCounts();
      arm();
      EXPECT_TRUE(desktop::Click(R, IDOK));
    });
    AtIdle([&] {
      seen.calls = faultcalls::MadeSince(before);
      SimClearFaults();
      seen.page = State();
      seen.openHandles = SimOpenHandleCount();
      seen.openKeys = SimOpenRegistryKeys();
      if (seen.page == 'D')
        EXPECT_TRUE(desktop::Click(D, IDOK));
      else
        EXPECT_TRUE(desktop::Click(R, IDCANCEL));
    });
    Run();
    return seen;
  }

  std::set<std::string> CopiedInto(const std::string& folder) const {
    std::set<std::string> s;
    for (const std::string& f : kFiles)
      if (Exists(folder + "/support/" + f)) s.insert(f);
    return s;
  }

  std::vector<std::string> m_order;
};

class InstallFaultRow : public InstallFault, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(InstallFaultRow, EndsAsTheTableSays) {
  const FaultCase& c = GetParam();
  Seen seen = RunInstall(c.arm);

  const auto& boxes = SimMessageBoxes();
  if (c.warning.empty()) {
    EXPECT_TRUE(boxes.empty());
  } else {
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(c.warning, boxes[0].text);
    EXPECT_EQ("Waring", boxes[0].caption);
    EXPECT_EQ(R, boxes[0].owner);
  }
  EXPECT_EQ(c.page, seen.page);
  EXPECT_EQ(0, seen.openHandles);
  EXPECT_EQ(0, seen.openKeys);
  EXPECT_EQ(c.marker, SimRegGetValue(HKEY_LOCAL_MACHINE, kRelease, "QuilMrk", nullptr, nullptr));
  EXPECT_EQ(c.regAfter, GetFile("Reg/support/ACAD.RX"));
  EXPECT_EQ(c.appended == kOther ? kPriorOther + kRecord : kPriorOther,
            GetFile("Other/support/ACAD.RX"));
  const std::set<std::string> copied = c.copied(m_order);
  EXPECT_EQ(c.copiedTo == kReg ? copied : std::set<std::string>(), CopiedInto("Reg"));
  EXPECT_EQ(c.copiedTo == kOther ? copied : std::set<std::string>(), CopiedInto("Other"));
  if (c.copiedTo == kReg && copied.count("readme.txt")) {
    // Writable unless the row kept the installation from making it so.
    const bool keptReadOnly =
        c.call && std::string(c.call).find("FileAttributesA") != std::string::npos;
    const DWORD attributes = GetFileAttributesA("C:\\Reg\\support\\readme.txt");
    EXPECT_EQ(keptReadOnly, (attributes & FILE_ATTRIBUTE_READONLY) != 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, InstallFaultRow, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FaultCase>& i) { return i.param.what; });

// Every call the installation makes has its rows, and every row's call is
// still made: a call the table does not know of turns this red, one call
// more or fewer of a known name does not. Showing and hiding pages is the
// window table's (WindowFaultTest).
TEST_F(InstallFault, TableKnowsEveryCallTheInstallationMakes) {
  Seen seen = RunInstall([] {});
  std::set<std::string> rows;
  for (const FaultCase& c : Cases())
    if (c.call) rows.insert(c.call);
  EXPECT_EQ(faultcalls::kInstallation, rows);
  std::set<std::string> made;
  for (const std::string& call : seen.calls)
    if (!faultcalls::kWindows.count(call)) made.insert(call);
  // A clean installation shows no box and needs no system message; the
  // rows of those calls make one come up.
  rows.erase("MessageBoxA");
  rows.erase("FormatMessageA");
  EXPECT_EQ(rows, made);
  EXPECT_TRUE(SimMessageBoxes().empty());
  EXPECT_EQ('D', seen.page);
}

}  // namespace
