// The installation steps where the stand-in must fail a call, deny a key or
// set DOS attributes; on real files and keys: InstallStepsOnDiskTest.cpp.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "install/FolderCopy.h"
#include "install/LoadList.h"
#include "install/MachineString.h"
#include "tests/unit/install/sim/InstallFixture.h"

namespace {

// The doubled backslash has to lead to the same folder that the tests read back as
// AutoCAD/support.
const char kSupport[] = "C:\\AutoCAD\\\\support\\";  // as the search route builds it
// 15 bytes. The leading line feed keeps the name on its own line even after a last line without a
// line end, so "acad.arx" does not become "acad.arxquillmark.arx".
const std::string kRecord("\nquillmark.arx\n");

class MarkerSim : public InstallFixture {};

TEST_F(MarkerSim, PassesOverAKeyThatMayNotBeWrittenOrIsMissing) {
  SimRegCreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
  SimRegDenyAccess(HKEY_LOCAL_MACHINE, ReleaseKey(), KEY_SET_VALUE);
  WriteMachineString(ReleaseKey(), "QuilMrk", "101");
  EXPECT_FALSE(SimRegGetValue(HKEY_LOCAL_MACHINE, ReleaseKey(), "QuilMrk", nullptr, nullptr));

  WriteMachineString("Software\\Missing", "QuilMrk", "101");
  EXPECT_FALSE(SimRegKeyExists(HKEY_LOCAL_MACHINE, "Software\\Missing"));
}

TEST_F(MarkerSim, KeyClosedWhenTheValueCannotBeSet) {
  SimRegCreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
  SimFailCall("RegSetValueExA");
  WriteMachineString(ReleaseKey(), "QuilMrk", "101");
  EXPECT_FALSE(SimRegGetValue(HKEY_LOCAL_MACHINE, ReleaseKey(), "QuilMrk", nullptr, nullptr));
  EXPECT_EQ(0, SimOpenRegistryKeys());
}

class LoadListSim : public InstallFixture {};

TEST_F(LoadListSim, CreatedWithExactlyTheRecord) {
  ASSERT_TRUE(AppendToLoadList(kSupport));
  EXPECT_EQ(kRecord, GetFile("AutoCAD/support/ACAD.RX"));
}

TEST_F(LoadListSim, EachInstallationAddsARecord) {
  ASSERT_TRUE(AppendToLoadList(kSupport));
  ASSERT_TRUE(AppendToLoadList(kSupport));
  EXPECT_EQ(kRecord + kRecord, GetFile("AutoCAD/support/ACAD.RX"));
}

TEST_F(LoadListSim, MissingSupportFolderFails) {
  EXPECT_FALSE(AppendToLoadList("C:\\NoAcad\\support\\"));
  EXPECT_FALSE(Exists("NoAcad"));
}

// One way for the append to fail. With shortWrite set, call is only the label in the failure
// messages.
struct LoadListFault {
  const char* call;
  bool shortWrite;
  std::string after;  // ACAD.RX afterwards, starting from "x.arx"
};

class LoadListFaults : public InstallFixture,
                       public ::testing::WithParamInterface<LoadListFault> {};

TEST_P(LoadListFaults, FailAndCloseTheFile) {
  const LoadListFault& f = GetParam();
  PutFile("AutoCAD/support/ACAD.RX", "x.arx");
  // 14 of the record's 15 bytes get through, so the file has grown from 5 to 19 bytes before it is
  // cut back to "x.arx".
  if (f.shortWrite)
    SimShortWrite("ACAD.RX", 14);
  else
    SimFailCall(f.call, "ACAD.RX");
  EXPECT_FALSE(AppendToLoadList(kSupport)) << f.call;
  EXPECT_EQ(f.after, GetFile("AutoCAD/support/ACAD.RX")) << f.call;
  // The fixture checks the handle was closed.
}

// The SetFilePointer row shows that nothing is written when the end of the file could not be
// reached; a write at the start would replace "x.arx".
INSTANTIATE_TEST_SUITE_P(Rows, LoadListFaults,
                         ::testing::Values(LoadListFault{"CreateFileA", false, "x.arx"},
                                           LoadListFault{"SetFilePointer", false, "x.arx"},
                                           LoadListFault{"WriteFile", false, "x.arx"},
                                           // The part written is cut off again.
                                           LoadListFault{"WriteFile", true, "x.arx"}));

// A load list of any length is appended to at its end and, after a short
// write, cut back to it: past 2 GB, past 4 GB, and at an end whose low part
// is 0xFFFFFFFF, a position that looks like SetFilePointer's failure. The
// files are sparse: nothing but the record is written.
TEST_F(LoadListSim, LongFilesAreAppendedToAndCutBackAtTheirEnd) {
  const char kPath[] = "AutoCAD/support/ACAD.RX";
  for (const uint64_t size : {0x80000003ull, 0xFFFFFFFFull, 0x100000003ull}) {
    for (const bool shortWrite : {false, true}) {
      SCOPED_TRACE(std::to_string(size) + (shortWrite ? " bytes, short write" : " bytes"));
      PutFile(kPath, "acad.arx\n");
      ASSERT_EQ(0, truncate(Posix(kPath).c_str(), static_cast<off_t>(size)));
      if (shortWrite) SimShortWrite("ACAD.RX", 14);
      EXPECT_EQ(!shortWrite, AppendToLoadList(kSupport) != FALSE);
      EXPECT_EQ(shortWrite ? size : size + kRecord.size(),
                std::filesystem::file_size(Posix(kPath)));
      std::ifstream in(Posix(kPath), std::ios::binary);
      in.seekg(static_cast<std::streamoff>(size - 1));
      std::string tail(kRecord.size() + 1, '?');
      in.read(&tail[0], static_cast<std::streamsize>(tail.size()));
      tail.resize(static_cast<size_t>(in.gcount()));
      EXPECT_EQ(shortWrite ? std::string(1, '\0') : '\0' + kRecord, tail);
      std::filesystem::remove(Posix(kPath));
    }
  }
}

class FolderCopySim : public InstallFixture {
 protected:
  static CStringArray Names(std::initializer_list<const char*> names) {
    CStringArray a;
    for (const char* n : names) a.Add(n);
    return a;
  }
  static std::set<std::string> Set(const CStringArray& a) {
    std::set<std::string> s;
    for (int i = 0; i < a.GetSize(); ++i) s.insert(a[i].GetString());
    return s;
  }
  CopyFault fault;
};

TEST_F(FolderCopySim, ListsEveryFileButFoldersAndTheLoadList) {
  PutFile("addin/quillmark.arx", "arx");
  PutFile("addin/QuillmarkSetup.exe", "exe");
  PutFile("addin/locked.txt", "ro");
  ASSERT_TRUE(SimSetDosAttributes("C:\\addin\\locked.txt",
                                  FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  PutFile("addin/Acad.Rx", "vendor.arx\n");
  MakeFolder("addin/sub");
  PutFile("addin/sub/inner.txt", "inner");
  CStringArray names;
  ASSERT_TRUE(ListAddinFiles(names, fault));
  EXPECT_EQ((std::set<std::string>{"quillmark.arx", "QuillmarkSetup.exe", "locked.txt"}),
            Set(names));
  EXPECT_TRUE(HoldsAddin(names));

  PutFile("AutoCAD/support/ACAD.RX", "mine");
  PutFile("AutoCAD/support/quillmark.arx", "old");
  ASSERT_TRUE(CopyFiles(names, kSupport, fault));
  EXPECT_EQ("arx", GetFile("AutoCAD/support/quillmark.arx"));
  EXPECT_EQ("exe", GetFile("AutoCAD/support/QuillmarkSetup.exe"));
  EXPECT_EQ("ro", GetFile("AutoCAD/support/locked.txt"));
  EXPECT_EQ("mine", GetFile("AutoCAD/support/ACAD.RX"));
  EXPECT_FALSE(Exists("AutoCAD/support/sub"));
}

TEST_F(FolderCopySim, OnlyDotsListsNothingAndHoldsNoAddin) {
  CStringArray names;
  ASSERT_TRUE(ListAddinFiles(names, fault));
  EXPECT_EQ(0, names.GetSize());
  EXPECT_FALSE(HoldsAddin(names));
  EXPECT_FALSE(HoldsAddin(Names({"quillmark.arx.txt", "xquillmark.arx", "readme.txt"})));
  EXPECT_TRUE(HoldsAddin(Names({"readme.txt", "QuillMark.ARX"})));
}

// The listing is the whole of what the check and the copy know: one that
// breaks off is a fault, the entries it never reached unknown.
TEST_F(FolderCopySim, AListingThatBreaksOffIsAFault) {
  PutFile("addin/quillmark.arx", "arx");
  for (const char* call : {"FindFirstFileExA", "FindNextFileA"}) {
    SCOPED_TRACE(call);
    SimFailCall(call, nullptr, 1, 1, ERROR_NOT_READY);
    CStringArray names;
    EXPECT_FALSE(ListAddinFiles(names, fault));
    EXPECT_TRUE(fault.name.IsEmpty());
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_READY), fault.error);
    SimClearFaults();
  }
}

TEST_F(FolderCopySim, StopsAtTheFirstFailedCopyWithItsReason) {
  PutFile("addin/a.txt", "a");
  PutFile("addin/quillmark.arx", "arx");
  PutFile("addin/z.txt", "z");
  SimFailCall("CopyFileA", "quillmark.arx", 1, -1, ERROR_DISK_FULL);
  EXPECT_FALSE(CopyFiles(Names({"a.txt", "quillmark.arx", "z.txt"}), kSupport, fault));
  EXPECT_STREQ("quillmark.arx", fault.name);
  EXPECT_EQ(static_cast<DWORD>(ERROR_DISK_FULL), fault.error);
  EXPECT_EQ("a", GetFile("AutoCAD/support/a.txt"));
  EXPECT_FALSE(Exists("AutoCAD/support/z.txt"));
}

// A read-only target, left by an older install from a CD, passes the check
// and is replaced; when its copy fails it is left as it was, attribute too.
TEST_F(FolderCopySim, AReadOnlyTargetIsReplacedOrLeftAsItWas) {
  PutFile("addin/quillmark.arx", "new");
  PutFile("AutoCAD/support/quillmark.arx", "old");
  const char target[] = "C:\\AutoCAD\\support\\quillmark.arx";
  ASSERT_TRUE(SetFileAttributesA(target, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  const CStringArray names = Names({"quillmark.arx"});
  EXPECT_TRUE(CheckCopies(names, kSupport, fault));
  EXPECT_NE(0u, GetFileAttributesA(target) & FILE_ATTRIBUTE_READONLY);

  SimFailCall("CopyFileA", "quillmark.arx", 1, 1, ERROR_DISK_FULL);
  EXPECT_FALSE(CopyFiles(names, kSupport, fault));
  EXPECT_EQ(static_cast<DWORD>(ERROR_DISK_FULL), fault.error);
  EXPECT_EQ("old", GetFile("AutoCAD/support/quillmark.arx"));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
            GetFileAttributesA(target));

  // Its attribute cannot be cleared: the copy is refused and says why.
  SimFailCall("SetFileAttributesA", "quillmark.arx", 1, 1);
  EXPECT_FALSE(CopyFiles(names, kSupport, fault));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), fault.error);
  EXPECT_EQ("old", GetFile("AutoCAD/support/quillmark.arx"));

  EXPECT_TRUE(CopyFiles(names, kSupport, fault));
  EXPECT_EQ("new", GetFile("AutoCAD/support/quillmark.arx"));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN),
            GetFileAttributesA(target) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
}

// Making the copy writable is a courtesy to the next run: if it cannot be
// done, the file is still in place and the installation goes on.
TEST_F(FolderCopySim, ACopyThatStaysReadOnlyIsNoFailure) {
  PutFile("addin/quillmark.arx", "arx");
  ASSERT_TRUE(SetFileAttributesA("C:\\addin\\quillmark.arx", FILE_ATTRIBUTE_READONLY));
  SimFailCall("SetFileAttributesA", "support", 1, -1);
  EXPECT_TRUE(CopyFiles(Names({"quillmark.arx"}), kSupport, fault));
  EXPECT_EQ("arx", GetFile("AutoCAD/support/quillmark.arx"));
  EXPECT_NE(0u,
            GetFileAttributesA("C:\\AutoCAD\\support\\quillmark.arx") & FILE_ATTRIBUTE_READONLY);
}

// Only files count against the limit: a folder of a long name is no fault.
TEST_F(FolderCopySim, FoldersPastTheLimitAreNoFault) {
  const std::string addin(250, 'e');
  MakeFolder(addin + "/abcdefgh");    // 3 + 250 + 1 + 8 = 262
  PutFile(addin + "/a.txt", "fits");  // 259
  ASSERT_TRUE(SimSetCurrentDirectory((std::string("C:\\") + addin).c_str()));
  CStringArray names;
  ASSERT_TRUE(ListAddinFiles(names, fault));
  EXPECT_EQ(std::set<std::string>{"a.txt"}, Set(names));
}

// Listed, then gone, or listed under a name the ANSI code page could not
// hold: found before anything is written.
TEST_F(FolderCopySim, ASourceThatDoesNotAnswerToItsNameIsNamed) {
  PutFile("addin/a.txt", "a");
  EXPECT_FALSE(CheckCopies(Names({"a.txt", "gone.txt"}), kSupport, fault));
  EXPECT_STREQ("gone.txt", fault.name);
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), fault.error);
}

// A call that fails without saying why is still a failure: no file found
// replaceable or copied, and the warning gets a reason to show.
TEST_F(FolderCopySim, AFailureWithoutAnErrorCodeStillFailsWithAReason) {
  PutFile("addin/a.txt", "a");
  PutFile("AutoCAD/support/a.txt", "old");
  const CStringArray names = Names({"a.txt"});
  struct Case {
    const char* call;  // its first call naming a.txt fails, leaving no error
    bool copy;         // in the copy, else in the check
    DWORD reason;
  };
  const Case cases[] = {{"GetFileAttributesA", false, ERROR_FILE_NOT_FOUND},  // the source
                        {"CreateFileA", false, ERROR_ACCESS_DENIED},  // the target, opened alone
                        {"CopyFileA", true, ERROR_ACCESS_DENIED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    const int injected = SimInjectedFailures();
    SimFailCall(c.call, "a.txt", 1, 1, ERROR_SUCCESS);
    fault = CopyFault();
    EXPECT_FALSE(c.copy ? CopyFiles(names, kSupport, fault) : CheckCopies(names, kSupport, fault));
    EXPECT_EQ(injected + 1, SimInjectedFailures());
    EXPECT_STREQ("a.txt", fault.name);
    EXPECT_EQ(c.reason, fault.error);
    SimClearFaults();
  }
  EXPECT_EQ("old", GetFile("AutoCAD/support/a.txt"));
}

// Nothing to replace in a support folder that is not there; the copy then
// fails at its first file, with the system's reason.
TEST_F(FolderCopySim, MissingSupportFolderPassesTheCheckAndFailsTheCopy) {
  PutFile("addin/a.txt", "a");
  const CStringArray names = Names({"a.txt"});
  EXPECT_TRUE(CheckCopies(names, "C:\\NoAcad\\support\\", fault));
  EXPECT_FALSE(CopyFiles(names, "C:\\NoAcad\\support\\", fault));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), fault.error);
}

}  // namespace
