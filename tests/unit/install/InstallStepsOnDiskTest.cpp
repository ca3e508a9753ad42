// The steps of the installation and the whole of it on real files and keys:
// Wine's in the Windows build (run as an ordinary user, so a read-only file
// holds as on Windows), the stand-in's natively. What needs a failing call
// stays in sim/.
#include <string>

#include "install/FolderCopy.h"
#include "install/Installation.h"
#include "install/LoadList.h"
#include "install/MachineString.h"
#include "platform/framework/Handle.h"
#include "tests/unit/install/InstallMachine.h"

namespace {

const std::string kRecord("\nquillmark.arx\n");

class InstallSteps : public InstallMachine {
 protected:
  // As the search route builds it: the found folder's backslash, then
  // "\support\".
  CString Support() const { return dir.Path() + "AutoCAD\\\\support\\"; }
  DWORD Attributes(const char* rel) const { return ::GetFileAttributesA(dir.Path() + rel); }
  bool MarkerWritten() const {
    return testreg::GetValue(HKEY_LOCAL_MACHINE, ReleaseKey(), "QuilMrk", nullptr, nullptr);
  }
  // The copy's three steps, as the installation takes them.
  bool CopyAll(CStringArray& names) {
    names.SetSize(0);
    return ListAddinFiles(names, fault) && CheckCopies(names, Support(), fault) &&
           CopyFiles(names, Support(), fault);
  }
  CopyFault fault;
  // Read-only files go again with the folder; these are put back for the
  // platform's own tidy-up all the same.
  void TearDown() override {
    for (const char* rel :
         {"addin\\quillmark.arx", "addin\\readme.txt", "AutoCAD\\support\\quillmark.arx",
          "AutoCAD\\support\\readme.txt", "AutoCAD\\support\\theirs.txt"})
      ::SetFileAttributesA(dir.Path() + rel, FILE_ATTRIBUTE_NORMAL);
    InstallMachine::TearDown();
  }
};

using Marker = InstallSteps;
using LoadList = InstallSteps;
using FolderCopy = InstallSteps;

TEST_F(Marker, WritesRegSzWithItsNul) {
  ASSERT_TRUE(testreg::CreateKey(HKEY_LOCAL_MACHINE, ReleaseKey()));
  WriteMachineString(ReleaseKey(), "QuilMrk", "101");
  DWORD type = REG_NONE;
  std::string bytes;
  ASSERT_TRUE(testreg::GetValue(HKEY_LOCAL_MACHINE, ReleaseKey(), "QuilMrk", &type, &bytes));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(std::string("101\0", 4), bytes);
  // A key that is missing is not made.
  WriteMachineString("Software\\Autodesk\\Missing", "QuilMrk", "101");
  EXPECT_FALSE(testreg::GetValue(HKEY_LOCAL_MACHINE, "Software\\Autodesk\\Missing", "QuilMrk",
                                 nullptr, nullptr));
}

TEST_F(LoadList, ExistingContentKeptByteForByte) {
  const std::string lastLines[] = {"acad.arx\r\nother.arx", "acad.arx\r\nother.arx\r\n",
                                   std::string("bin\0ary\n", 8)};
  for (const std::string& before : lastLines) {
    ASSERT_TRUE(dir.WriteFile("AutoCAD\\support\\ACAD.RX", before));
    ASSERT_TRUE(AppendToLoadList(Support()));
    EXPECT_EQ(before + kRecord, dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
  }
}

TEST_F(LoadList, PathLongerThanTheFileCallsTakeIsNotTried) {
  // "ACAD.RX" after the folder makes MAX_PATH - 1 characters, which fits,
  // or MAX_PATH + 1, which does not. Both folders exist, so only the
  // program's own limit keeps the file away.
  const std::string name(MAX_PATH - 1 - 8 - dir.Path().GetLength(), 'x');
  ASSERT_TRUE(dir.MakeFolder(name.c_str()));
  ASSERT_TRUE(dir.MakeFolder((name + "xx").c_str()));
  const CString fits = dir.Path() + name.c_str() + "\\";
  ASSERT_EQ(MAX_PATH - 1, (fits + "ACAD.RX").GetLength());
  EXPECT_FALSE(AppendToLoadList(dir.Path() + name.c_str() + "xx\\"));
  EXPECT_FALSE(dir.Exists((name + "xx\\ACAD.RX").c_str()));
  EXPECT_TRUE(AppendToLoadList(fits));
  EXPECT_EQ(kRecord, dir.ReadFile((name + "\\ACAD.RX").c_str()));
}

// The append shares nothing: a reader that holds the file without sharing
// keeps it from being written, and it stays as it was.
TEST_F(LoadList, FileHeldOpenElsewhereFails) {
  ASSERT_TRUE(dir.WriteFile("AutoCAD\\support\\ACAD.RX", "x.arx"));
  {
    CHandle other(::CreateFileA(dir.Path() + "AutoCAD\\support\\ACAD.RX", GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(other.IsValid());
    EXPECT_FALSE(AppendToLoadList(Support()));
  }
  EXPECT_EQ("x.arx", dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
}

TEST_F(FolderCopy, OnlyDotsCopiesNothing) {
  CStringArray names;
  ASSERT_TRUE(CopyAll(names));
  EXPECT_EQ(0, names.GetSize());
  WIN32_FIND_DATAA data;
  HANDLE h = ::FindFirstFileA(dir.Path() + "AutoCAD\\support\\*.*", &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  do {
    const std::string name = data.cFileName;
    EXPECT_TRUE(name == "." || name == "..") << name;
  } while (::FindNextFileA(h, &data));
  ::FindClose(h);
}

TEST_F(FolderCopy, MissingSupportFolderStopsAtTheFirstFile) {
  ASSERT_TRUE(dir.WriteFile("addin\\a.txt", "a"));
  ASSERT_TRUE(dir.WriteFile("addin\\b.txt", "b"));
  CStringArray names;
  ASSERT_TRUE(ListAddinFiles(names, fault));
  ASSERT_EQ(2, names.GetSize());
  EXPECT_FALSE(CopyFiles(names, dir.Path() + "NoAcad\\support\\", fault));
  EXPECT_STREQ(names[0], fault.name);
  EXPECT_FALSE(dir.Exists("NoAcad"));
}

// Read-only media give read-only copies, which CopyFileA would refuse to
// replace at the next installation from the same media. Only the
// read-only attribute goes: the others the copy took stay (of hidden,
// system and archive, Wine keeps none but reports archive on every file).
TEST_F(FolderCopy, ReadOnlySourcesLeaveWritableCopiesThatTheNextRunReplaces) {
  ASSERT_TRUE(dir.WriteFile("addin\\quillmark.arx", "arx 1"));
  ASSERT_TRUE(dir.WriteFile("addin\\readme.txt", "readme"));
  const DWORD kOthers = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
  ASSERT_TRUE(::SetFileAttributesA(dir.Path() + "addin\\quillmark.arx",
                                   FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(::SetFileAttributesA(dir.Path() + "addin\\readme.txt",
                                   FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  // Read-only in the support folder, but not written by the installation.
  ASSERT_TRUE(dir.WriteFile("AutoCAD\\support\\theirs.txt", "theirs"));
  ASSERT_TRUE(
      ::SetFileAttributesA(dir.Path() + "AutoCAD\\support\\theirs.txt", FILE_ATTRIBUTE_READONLY));

  CStringArray names;
  ASSERT_TRUE(CopyAll(names));
  for (const char* name : {"quillmark.arx", "readme.txt"}) {
    SCOPED_TRACE(name);
    const DWORD source = Attributes((std::string("addin\\") + name).c_str());
    const DWORD copy = Attributes((std::string("AutoCAD\\support\\") + name).c_str());
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, copy);
    EXPECT_NE(0u, source & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(source & kOthers, copy & (kOthers | FILE_ATTRIBUTE_READONLY));
  }
  EXPECT_NE(0u, Attributes("AutoCAD\\support\\theirs.txt") & FILE_ATTRIBUTE_READONLY);

  // The same media once more, now with a newer add-in.
  ASSERT_TRUE(::SetFileAttributesA(dir.Path() + "addin\\quillmark.arx", FILE_ATTRIBUTE_NORMAL));
  ASSERT_TRUE(dir.WriteFile("addin\\quillmark.arx", "arx 2"));
  ASSERT_TRUE(::SetFileAttributesA(dir.Path() + "addin\\quillmark.arx", FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(CopyAll(names));
  EXPECT_EQ("arx 2", dir.ReadFile("AutoCAD\\support\\quillmark.arx"));
}

class Installation : public InstallSteps {
 protected:
  void SetUp() override {
    InstallSteps::SetUp();
    ASSERT_TRUE(testreg::CreateKey(HKEY_LOCAL_MACHINE, ReleaseKey()));
    ASSERT_TRUE(dir.WriteFile("addin\\quillmark.arx", "arx"));
  }
  WarnLog log;
};

TEST_F(Installation, FoundFolderGoesThrough) {
  EXPECT_TRUE(RunInstallation(dir.Path() + "AutoCAD\\", WarnLog::Record, &log));
  EXPECT_TRUE(log.texts.empty());
  EXPECT_TRUE(MarkerWritten());
  EXPECT_EQ(kRecord, dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
  EXPECT_EQ("arx", dir.ReadFile("AutoCAD\\support\\quillmark.arx"));
}

TEST_F(Installation, RegistryRouteWritesTheMarkerUnderTheReleaseKeyOnly) {
  const char product[] = "Software\\Autodesk\\AutoCAD\\R16.0\\ACAD-201:409";
  ASSERT_TRUE(
      testreg::SetString(HKEY_LOCAL_MACHINE, product, "AcadLocation", Path("AutoCAD").c_str()));
  EXPECT_TRUE(RunInstallation("c:\\", WarnLog::Record, &log));
  EXPECT_TRUE(MarkerWritten());
  EXPECT_FALSE(testreg::GetValue(HKEY_LOCAL_MACHINE, product, "QuilMrk", nullptr, nullptr));
  EXPECT_EQ(kRecord, dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
}

TEST_F(Installation, NoAutoCadAbandonsBeforeWritingAnything) {
  for (int answer : {1, 0}) {
    log = WarnLog();
    log.answer = answer;
    EXPECT_FALSE(RunInstallation("", WarnLog::Record, &log));
    ASSERT_EQ(1u, log.texts.size());
    EXPECT_EQ("Not find AutoCAD2004!", log.texts[0]);
    EXPECT_FALSE(MarkerWritten());
    EXPECT_FALSE(dir.Exists("AutoCAD\\support\\ACAD.RX"));
    EXPECT_FALSE(dir.Exists("AutoCAD\\support\\quillmark.arx"));
  }
}

TEST_F(Installation, MissingSupportFolderIsReportedNotCalledSuccess) {
  EXPECT_FALSE(RunInstallation(dir.Path() + "NoAcad\\", WarnLog::Record, &log));
  ASSERT_EQ(1u, log.texts.size());
  EXPECT_EQ("Not find ACAD.RX!", log.texts[0]);
  EXPECT_TRUE(MarkerWritten());
  EXPECT_FALSE(dir.Exists("NoAcad"));
}

}  // namespace
