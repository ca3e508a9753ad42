// The walk against what a real drive holds: links that close loops, a tree
// deeper than a path can name, folders that cannot be read or go away while
// the walk is in them, names with bytes above 127, a folder of 50,000
// entries. The walk must end, report only paths that can be reached, and
// leave nothing open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LargeTrees.h"
#include "TestDrive.h"
#include "fileutil/FileSearch.h"
#include "platform/sim/Control.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

struct Counts {
  int folders = 0;
  int matches = 0;
  int misses = 0;
  static void Notify(CFileSearch*, int status, void* data) {
    Counts& c = *static_cast<Counts*>(data);
    if (status == NOTIFY_FOLDER) ++c.folders;
    if (status == NOTIFY_MATCH) ++c.matches;
    if (status == NOTIFY_NO_MATCH) ++c.misses;
  }
};

class WalkHazard : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.Path().IsEmpty()); }
  void TearDown() override { EXPECT_EQ(0, SimOpenHandleCount()); }

  std::string Posix(const std::string& rel) const { return dir.PosixRoot() + "/fixture/" + rel; }
  void Folder(const std::string& rel) { fs::create_directories(Posix(rel)); }
  void File(const std::string& rel) { std::ofstream(Posix(rel)) << "x"; }
  void Link(const std::string& target, const std::string& rel) {
    fs::create_directory_symlink(target.empty() ? dir.PosixRoot() : Posix(target), Posix(rel));
  }

  int Run(const char* mask, CString folder = CString()) {
    SearchOptions o;
    o.Folder = folder.IsEmpty() ? dir.Path() : folder;
    o.Recurse = TRUE;
    o.Mask = mask;
    search.SetNotify(&Counts::Notify, &counts);
    return search.Run(o);
  }
  // The results below the test folder, sorted.
  Names Found() const {
    Names out;
    const std::string base = dir.Path().GetString();
    for (int i = 0; i < search.GetCount(); ++i) {
      std::string p = search.Results[i].GetString();
      if (p.compare(0, base.size(), base) == 0) p.erase(0, base.size());
      out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // Every result names something a Win32 call can reach.
  void ExpectAllReachable() const {
    int bad = 0;
    std::string first;
    for (int i = 0; i < search.GetCount(); ++i) {
      const CString& p = search.Results[i];
      // A folder's "\" may come on top of 259 characters.
      if (p.GetLength() > MAX_PATH || GetFileAttributesA(p) == INVALID_FILE_ATTRIBUTES) {
        if (bad++ == 0) first = p.GetString();
      }
    }
    EXPECT_EQ(0, bad) << "first: " << first;
  }

  CTestFolder dir;
  CFileSearch search;
  Counts counts;
};

// A\toB leads to B and B\toA back to A: each loop is walked once round and
// then cut where it would enter a linked folder already on the way.
TEST_F(WalkHazard, TwoLinksPointingAtEachOther) {
  Folder("A");
  Folder("B");
  File("A/a.txt");
  File("B/b.txt");
  Link("B", "A/toB");
  Link("A", "B/toA");
  Run("*.txt");
  EXPECT_EQ((Names{"A\\a.txt", "A\\toB\\b.txt", "A\\toB\\toA\\a.txt", "B\\b.txt", "B\\toA\\a.txt",
                   "B\\toA\\toB\\b.txt"}),
            Found());
  ExpectAllReachable();
}

// From the drive's root, a link back to it is never entered.
TEST_F(WalkHazard, LinksToTheRootAndToTheParent) {
  Folder("A/B");
  File("A/B/f.txt");
  Link("", "A/root");  // the POSIX folder of drive C:
  Link("A", "A/B/parent");
  Run("f.txt", "C:\\");
  Names found;
  for (int i = 0; i < search.GetCount(); ++i) found.push_back(search.Results[i].GetString());
  std::sort(found.begin(), found.end());
  // A is an ordinary folder, so its link from B is walked once round.
  EXPECT_EQ((Names{"C:\\fixture\\A\\B\\f.txt", "C:\\fixture\\A\\B\\parent\\B\\f.txt"}), found);
  ExpectAllReachable();
}

// A link whose target cannot be told (the folder cannot be opened, or
// asked for its index) might lead back up: it is not entered. Where its
// target stands, the target is walked as any folder.
TEST_F(WalkHazard, LinkWhoseTargetCannotBeToldIsNotEntered) {
  Folder("A");
  Folder("B");
  File("B/b.txt");
  Link("B", "A/toB");
  for (const char* call : {"CreateFileA", "GetFileInformationByHandle"}) {
    SCOPED_TRACE(call);
    SimFailCall(call, "\\toB", 1, -1);
    search.Clear();
    Run("*.txt");
    EXPECT_EQ(Names{"B\\b.txt"}, Found());
    SimClearFaults();
  }
}

// 300 levels of "d": past level 121 a path to f.txt would be longer than
// MAX_PATH - 1 characters. Nothing beyond is reported, nothing beyond is
// even listed, and the walk ends.
TEST_F(WalkHazard, TreeDeeperThanMaxPath) {
  const int kLevels = 300;
  const std::string deepest = MakeDeepTree(dir.PosixRoot() + "/fixture", kLevels, "f.txt", true);
  ASSERT_GT(deepest.size(), static_cast<size_t>(MAX_PATH));
  Run("f.txt");
  Names expected;
  std::string win;
  for (int level = 0; level <= kLevels; ++level, win += "d\\") {
    if (dir.Path().GetLength() + win.size() + 5 <= MAX_PATH - 1) expected.push_back(win + "f.txt");
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(122u, expected.size());
  ASSERT_EQ(expected.size(), Found().size());
  EXPECT_TRUE(expected == Found());
  ExpectAllReachable();
}

// Tests run as root, where mode 000 does not stop a read: the folder is
// made unreadable for every user there is, and the stand-in refuses its
// listing as Windows refuses an access-denied folder.
TEST_F(WalkHazard, FolderWithoutReadPermission) {
  Folder("locked/inner");
  File("locked/secret.txt");
  File("locked/inner/deeper.txt");
  Folder("open");
  File("open/o.txt");
  chmod(Posix("locked").c_str(), 0);
  SimFailCall("FindFirstFileExA", "\\locked\\", 1, -1, ERROR_ACCESS_DENIED);
  Run("*.txt");
  chmod(Posix("locked").c_str(), 0755);
  EXPECT_EQ((Names{"open\\o.txt"}), Found());
  EXPECT_EQ(3, counts.folders);  // start, locked, open: inner is never seen
  ExpectAllReachable();
}

// While the walk is inside X, done with its first subfolder, X goes with
// everything in it, the other subfolder not yet reached included.
TEST_F(WalkHazard, FolderDeletedWhileInsideAndBeforeReached) {
  for (const char* f : {"X/a", "X/b"}) Folder(f);
  for (const char* f : {"X/a/1.txt", "X/b/2.txt", "X/3.txt", "0.txt"}) File(f);
  struct Hook {
    std::string x;
    bool gone = false;
    static void Notify(CFileSearch*, int status, void* data) {
      Hook& h = *static_cast<Hook*>(data);
      // The first folder done is X's first subfolder, a or b.
      if (status != NOTIFY_FOLDER || h.gone) return;
      std::error_code ignored;
      fs::remove_all(h.x, ignored);
      h.gone = true;
    }
  } hook{Posix("X")};
  SearchOptions o;
  o.Folder = dir.Path();
  o.Recurse = TRUE;
  o.Mask = "*.txt";
  search.SetNotify(&Hook::Notify, &hook);
  search.Run(o);
  ASSERT_TRUE(hook.gone);
  EXPECT_EQ((Names{"0.txt"}), Found());
}

// Names are bytes in the ANSI code page: those above 127 are listed, joined
// into paths and reported unchanged.
TEST_F(WalkHazard, NamesWithBytesAbove127) {
  const std::string folder = "Programme \xC4\xD6\xDC\xFF";
  const std::string name = "\xE9t\xE9\x80\xA0.txt";
  Folder(folder + "/\xB5sub");
  File(folder + "/" + name);
  File(folder + "/\xB5sub/" + name);
  Run("*.txt");
  Names expected{folder + "\\" + name, folder + "\\\xB5sub\\" + name};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, Found());
  ExpectAllReachable();
}

// One folder of 50,000 files and one acad.exe among them, searched as the
// wizard searches drive C:, then with every file matching.
TEST_F(WalkHazard, FolderOf50000Entries) {
  const int kEntries = 50000;
  MakeFolderOfFiles(Posix("big"), kEntries);
  File("big/acad.exe");
  SearchOptions o;
  o.Folder = dir.Path();
  o.Recurse = TRUE;
  o.Mask = "acad.exe";
  o.Flags = SEARCH_BY_ATTRIBUTES;
  o.Attributes = FILE_ATTRIBUTE_ARCHIVE;
  search.SetNotify(&Counts::Notify, &counts);
  EXPECT_EQ(1, search.Run(o));
  EXPECT_EQ((Names{"big\\acad.exe"}), Found());
  EXPECT_EQ(2, counts.folders);
  search.Clear();
  counts = Counts();
  EXPECT_EQ(kEntries, Run("*.dat"));
  EXPECT_EQ(kEntries, counts.matches);
  std::error_code ignored;
  fs::remove_all(Posix("big"), ignored);
}

}  // namespace
