// The file steps of the installation against real files: Wine's in the
// Windows build, the stand-in's natively.
#include <gtest/gtest.h>

#include <string>

#include "TestDrive.h"
#include "install/FolderCopy.h"
#include "install/Installation.h"
#include "install/LoadList.h"
#include "install/SystemReason.h"
#include "platform/framework/Handle.h"

namespace {

const std::string kRecord("\nquillmark.arx\n");

class InstallFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().IsEmpty());
    ASSERT_TRUE(dir.MakeFolder("AutoCAD"));
    ASSERT_TRUE(dir.MakeFolder("AutoCAD\\support"));
    ASSERT_TRUE(dir.MakeFolder("addin"));
    support = dir.Path() + "AutoCAD\\\\support\\";
  }
  // The whole installation with the add-in folder current, on AutoCAD's
  // folder; the warnings it gave, "|" after each.
  BOOL Install(std::string& warnings) {
    CTestCurrentDirectory cwd(dir.Path() + "addin");
    EXPECT_TRUE(cwd.IsSet());
    return RunInstallation(dir.Path() + "AutoCAD\\", Record, &warnings);
  }
  static int Record(LPCTSTR text, void* user) {
    *static_cast<std::string*>(user) += std::string(text) + "|";
    return 1;  // IDOK
  }
  FILETIME WriteTime(const char* rel) const {
    FILETIME t{0, 0};
    WIN32_FIND_DATAA data;
    HANDLE h = ::FindFirstFileA(dir.Path() + rel, &data);
    if (h != INVALID_HANDLE_VALUE) {
      t = data.ftLastWriteTime;
      ::FindClose(h);
    }
    return t;
  }
  // Held as a running AutoCAD holds its add-in: open, nothing shared.
  HANDLE Hold(const char* rel) const {
    return ::CreateFileA(dir.Path() + rel, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  }

  CTestFolder dir;
  CString support;
};

const char kInUse[] =
    "quillmark.arx is in use by another program, so it cannot be replaced.\n\n"
    "Close AutoCAD, then press \"Install It\" again.|";

TEST_F(InstallFiles, LoadListCreatedThenAppended) {
  ASSERT_TRUE(AppendToLoadList(support));
  EXPECT_EQ(kRecord, dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
  ASSERT_TRUE(AppendToLoadList(support));
  EXPECT_EQ(kRecord + kRecord, dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
}

TEST_F(InstallFiles, LoadListKeepsWhatIsThere) {
  for (const std::string before : {"acad.arx", "acad.arx\r\n"}) {
    ASSERT_TRUE(dir.WriteFile("AutoCAD\\support\\ACAD.RX", before));
    ASSERT_TRUE(AppendToLoadList(support));
    EXPECT_EQ(before + kRecord, dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
  }
}

TEST_F(InstallFiles, LoadListInAMissingFolderFails) {
  EXPECT_FALSE(AppendToLoadList(dir.Path() + "NoAcad\\support\\"));
  EXPECT_FALSE(dir.Exists("NoAcad"));
}

// ACAD.RX is opened with no sharing at all: even a reader that lets others
// read and write keeps the append out, and the file stays as it was.
TEST_F(InstallFiles, LoadListHeldOpenBySharingReaderIsLeftAlone) {
  ASSERT_TRUE(dir.WriteFile("AutoCAD\\support\\ACAD.RX", "acad.arx\n"));
  {
    CHandle reader(::CreateFileA(support + "ACAD.RX", GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(reader.IsValid());
    EXPECT_FALSE(AppendToLoadList(support));
  }
  EXPECT_EQ("acad.arx\n", dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
}

TEST_F(InstallFiles, CopiesFilesNotFoldersNorALoadList) {
  ASSERT_TRUE(dir.WriteFile("addin\\quillmark.arx", "arx"));
  ASSERT_TRUE(dir.WriteFile("addin\\acad.rx", "vendor.arx\n"));
  ASSERT_TRUE(dir.WriteFile("addin\\locked.txt", "ro"));
  ASSERT_TRUE(::SetFileAttributesA(dir.Path() + "addin\\locked.txt", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(dir.MakeFolder("addin\\sub"));
  ASSERT_TRUE(dir.WriteFile("addin\\sub\\inner.txt", "inner"));
  ASSERT_TRUE(dir.WriteFile("AutoCAD\\support\\ACAD.RX", "acad.arx\r\nother.arx\r\n"));

  std::string warnings;
  EXPECT_TRUE(Install(warnings));
  EXPECT_EQ("", warnings);
  EXPECT_EQ("arx", dir.ReadFile("AutoCAD\\support\\quillmark.arx"));
  // AutoCAD's load list keeps its lines and gains the record, whatever the
  // package holds of that name.
  EXPECT_EQ("acad.arx\r\nother.arx\r\n" + kRecord, dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
  EXPECT_EQ("ro", dir.ReadFile("AutoCAD\\support\\locked.txt"));
  EXPECT_FALSE(dir.Exists("AutoCAD\\support\\sub"));
  EXPECT_FALSE(dir.Exists("AutoCAD\\support\\inner.txt"));
  // The read-only source gives a copy the next installation can replace.
  const DWORD attributes = ::GetFileAttributesA(support + "locked.txt");
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes);
  EXPECT_EQ(0u, attributes & FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(Install(warnings));
  EXPECT_EQ("ro", dir.ReadFile("AutoCAD\\support\\locked.txt"));
}

// Run alone (inside a zip, or copied to the Desktop) the setup finds no
// add-in beside it: nothing is written, whatever else lies there.
TEST_F(InstallFiles, WithoutTheAddinBesideItNothingIsWritten) {
  struct Case {
    const char* what;
    const char* file;    // a file put in the add-in folder, or null
    const char* folder;  // a folder put there, or null
    bool installs;
  };
  const Case cases[] = {
      {"only . and ..", nullptr, nullptr, false},
      {"the Desktop's files", "Budget 2004.xls", nullptr, false},
      {"a folder of the add-in's name", nullptr, "quillmark.arx", false},
      {"the add-in in capitals", "QUILLMARK.ARX", nullptr, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A machine of its own for each case, below the test's folder.
    const std::string top = "case" + std::to_string(++n);
    ASSERT_TRUE(dir.MakeFolder(top.c_str()));
    ASSERT_TRUE(dir.MakeFolder((top + "\\AutoCAD").c_str()));
    ASSERT_TRUE(dir.MakeFolder((top + "\\AutoCAD\\support").c_str()));
    ASSERT_TRUE(dir.MakeFolder((top + "\\addin").c_str()));
    if (c.file) {
      ASSERT_TRUE(dir.WriteFile((top + "\\addin\\" + c.file).c_str(), "x"));
    }
    if (c.folder) {
      ASSERT_TRUE(dir.MakeFolder((top + "\\addin\\" + c.folder).c_str()));
    }
    std::string warnings;
    CTestCurrentDirectory cwd(dir.Path() + (top + "\\addin").c_str());
    ASSERT_TRUE(cwd.IsSet());
    EXPECT_EQ(c.installs,
              !!RunInstallation(dir.Path() + (top + "\\AutoCAD\\").c_str(), Record, &warnings));
    const std::string loadList = top + "\\AutoCAD\\support\\ACAD.RX";
    if (c.installs) {
      EXPECT_EQ("", warnings);
      EXPECT_EQ(kRecord, dir.ReadFile(loadList.c_str()));
      continue;
    }
    EXPECT_EQ(std::string(kWarnNoAddin) + "|", warnings);
    EXPECT_FALSE(dir.Exists(loadList.c_str()));
    if (c.file) {
      EXPECT_FALSE(dir.Exists((top + "\\AutoCAD\\support\\" + c.file).c_str()));
    }
  }
}

// Windows refuses paths of MAX_PATH characters or more where Wine takes
// them: the setup keeps to MAX_PATH - 1 at both ends of a copy, and says so
// before anything is written.
TEST_F(InstallFiles, PathsPastTheLimitAreNamedBeforeAnythingIsWritten) {
  const CString tooLong = SystemReason(ERROR_FILENAME_EXCED_RANGE);
  // A support folder that leaves room for a name of six characters.
  const int room = MAX_PATH - 1 - dir.Path().GetLength();
  const std::string deep(room - 15, 'd');  // "\support\" and six
  ASSERT_TRUE(dir.MakeFolderAnyLength(deep));
  ASSERT_TRUE(dir.MakeFolderAnyLength(deep + "\\support"));
  const CString longSupport = dir.Path() + deep.c_str() + "\\support\\";
  ASSERT_EQ(MAX_PATH, (longSupport + "abc.txt").GetLength());
  ASSERT_TRUE(dir.WriteFile("addin\\ab.txt", "fits"));
  ASSERT_TRUE(dir.WriteFile("addin\\abc.txt", "one past"));
  CStringArray names;
  names.Add("ab.txt");  // fits, and is not there yet
  names.Add("abc.txt");
  CopyFault fault;
  {
    CTestCurrentDirectory cwd(dir.Path() + "addin");
    ASSERT_TRUE(cwd.IsSet());
    EXPECT_FALSE(CheckCopies(names, longSupport, fault));
  }
  EXPECT_STREQ("abc.txt", fault.name);
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE), fault.error);
  EXPECT_EQ("The setup cannot install abc.txt:\n" + std::string(tooLong) +
                "\n\nNothing has been installed.",
            std::string(CheckFaultText(fault)));

  // The same at the source end: a current folder deep enough that a name in
  // it passes the limit, though the name itself is short.
  const std::string addin = deep + "\\" + std::string(8, 'e');  // six left again
  ASSERT_TRUE(dir.MakeFolderAnyLength(addin));
  ASSERT_TRUE(dir.WriteFileAnyLength(addin + "\\a.txt", "fits"));
  ASSERT_TRUE(dir.WriteFileAnyLength(addin + "\\ab.txt", "one past"));
  ASSERT_EQ(MAX_PATH - 1, (dir.Path() + addin.c_str() + "\\a.txt").GetLength());
  CTestCurrentDirectory cwd(dir.Path() + addin.c_str());
  ASSERT_TRUE(cwd.IsSet());
  EXPECT_FALSE(ListAddinFiles(names, fault));
  EXPECT_STREQ("ab.txt", fault.name);
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE), fault.error);
}

// AutoCAD holds its loaded add-in open: the upgrade waits until it is
// closed, and then goes through with one record.
TEST_F(InstallFiles, TargetHeldOpenRefusesUntilLetGo) {
  ASSERT_TRUE(dir.WriteFile("addin\\quillmark.arx", "new"));
  ASSERT_TRUE(dir.WriteFile("addin\\readme.txt", "r"));
  ASSERT_TRUE(dir.WriteFile("AutoCAD\\support\\quillmark.arx", "old"));
  ASSERT_TRUE(dir.WriteFile("AutoCAD\\support\\ACAD.RX", "acad.arx\n"));
  CHandle held(Hold("AutoCAD\\support\\quillmark.arx"));
  ASSERT_TRUE(held.IsValid());

  std::string warnings;
  EXPECT_FALSE(Install(warnings));
  EXPECT_EQ(kInUse, warnings);
  EXPECT_EQ("acad.arx\n", dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
  EXPECT_FALSE(dir.Exists("AutoCAD\\support\\readme.txt"));

  held.Close();
  warnings.clear();
  EXPECT_TRUE(Install(warnings));
  EXPECT_EQ("", warnings);
  EXPECT_EQ("new", dir.ReadFile("AutoCAD\\support\\quillmark.arx"));
  EXPECT_EQ("r", dir.ReadFile("AutoCAD\\support\\readme.txt"));
  EXPECT_EQ("acad.arx\n" + kRecord, dir.ReadFile("AutoCAD\\support\\ACAD.RX"));
}

// An older install copied from a CD left its files read-only: they are
// replaced, and a read-only one held open is still found in use.
TEST_F(InstallFiles, ReadOnlyTargetsAreReplacedUnlessHeld) {
  ASSERT_TRUE(dir.WriteFile("addin\\quillmark.arx", "new"));
  ASSERT_TRUE(dir.WriteFile("AutoCAD\\support\\quillmark.arx", "old"));
  ASSERT_TRUE(::SetFileAttributesA(support + "quillmark.arx", FILE_ATTRIBUTE_READONLY));
  {
    CHandle held(Hold("AutoCAD\\support\\quillmark.arx"));
    ASSERT_TRUE(held.IsValid());
    std::string warnings;
    EXPECT_FALSE(Install(warnings));
    EXPECT_EQ(kInUse, warnings);
    // The attribute goes only once the check has passed.
    EXPECT_NE(0u, ::GetFileAttributesA(support + "quillmark.arx") & FILE_ATTRIBUTE_READONLY);
  }
  std::string warnings;
  EXPECT_TRUE(Install(warnings));
  EXPECT_EQ("", warnings);
  EXPECT_EQ("new", dir.ReadFile("AutoCAD\\support\\quillmark.arx"));
  EXPECT_EQ(0u, ::GetFileAttributesA(support + "quillmark.arx") & FILE_ATTRIBUTE_READONLY);
}

// The check makes no file that was not there, and leaves the contents and
// times of those that are; a target it cannot open for another reason is
// named with the system's reason.
TEST_F(InstallFiles, TheCheckChangesNothing) {
  ASSERT_TRUE(dir.WriteFile("AutoCAD\\support\\old.txt", "old"));
  const FILETIME past{0x32F20000u, 0x01C3CFFAu};  // 2004-01-01
  ASSERT_TRUE(dir.SetTimes("AutoCAD\\support\\old.txt", nullptr, nullptr, &past));
  ASSERT_TRUE(dir.MakeFolder("AutoCAD\\support\\folder.txt"));
  ASSERT_TRUE(dir.WriteFile("AutoCAD\\support\\held.txt", "held"));
  CStringArray names;
  for (const char* name : {"new.txt", "old.txt", "held.txt", "folder.txt"}) {
    ASSERT_TRUE(dir.WriteFile((std::string("addin\\") + name).c_str(), "source"));
    if (names.GetSize() < 3) names.Add(name);
  }
  CTestCurrentDirectory cwd(dir.Path() + "addin");
  ASSERT_TRUE(cwd.IsSet());
  CopyFault fault;
  {
    CHandle held(Hold("AutoCAD\\support\\held.txt"));
    ASSERT_TRUE(held.IsValid());
    EXPECT_FALSE(CheckCopies(names, support, fault));
    EXPECT_STREQ("held.txt", fault.name);
    EXPECT_TRUE(InUse(fault.error)) << fault.error;
  }
  EXPECT_TRUE(CheckCopies(names, support, fault));
  EXPECT_FALSE(dir.Exists("AutoCAD\\support\\new.txt"));
  EXPECT_EQ("old", dir.ReadFile("AutoCAD\\support\\old.txt"));
  const FILETIME after = WriteTime("AutoCAD\\support\\old.txt");
  EXPECT_EQ(past.dwLowDateTime, after.dwLowDateTime);
  EXPECT_EQ(past.dwHighDateTime, after.dwHighDateTime);

  names.Add("folder.txt");
  EXPECT_FALSE(CheckCopies(names, support, fault));
  EXPECT_STREQ("folder.txt", fault.name);
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), fault.error);
  EXPECT_EQ("The setup cannot install folder.txt:\n" +
                std::string(SystemReason(ERROR_ACCESS_DENIED)) + "\n\nNothing has been installed.",
            std::string(CheckFaultText(fault)));
}

}  // namespace
