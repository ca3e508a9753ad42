// CFileSearch where the stand-in must set the scene: files without the
// archive bit, chosen times, folder links that close a loop, folders that
// cannot be read or vanish during the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TestDrive.h"
#include "fileutil/FileSearch.h"
#include "platform/sim/Control.h"
#include "tests/unit/fileutil/SearchResults.h"

namespace fs = std::filesystem;

namespace {

FILETIME FromSeconds(int64_t seconds) {
  // FILETIME counts 100-nanosecond steps from 1601, so the seconds between 1601 and 1970 are added
  // before scaling: 0 becomes 116444736000000000 ticks. The two casts below split that into its
  // low and high 32 bits.
  const uint64_t ticks = static_cast<uint64_t>(seconds + 11644473600LL) * 10000000ull;
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(ticks);
  ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return ft;
}

// Records the notifications of a search in the order they come. Notify is static to fit the
// callback type and finds its record through the data pointer, so the object given to SetNotify
// must outlive the run.
struct Statuses {
  std::vector<int> seen;
  static void Notify(CFileSearch*, int status, void* data) {
    static_cast<Statuses*>(data)->seen.push_back(status);
  }
  int Count(int status) const {
    return static_cast<int>(std::count(seen.begin(), seen.end(), status));
  }
};

class FileSearchSim : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test works on an empty path.
  void SetUp() override { ASSERT_FALSE(dir.Path().IsEmpty()); }
  // Gives the host's path of an entry in the test folder, for std::filesystem calls that cannot
  // use dir.Path(). An empty rel gives the folder itself, with a trailing slash.
  std::string Posix(const char* rel) const { return dir.PosixRoot() + "/fixture/" + rel; }
  CTestFolder dir;
  CFileSearch search;
};

TEST_F(FileSearchSim, AcadSearchTakesOnlyArchivedFilesInAnyCase) {
  ASSERT_TRUE(dir.MakeFolder("one"));
  ASSERT_TRUE(dir.MakeFolder("two"));
  ASSERT_TRUE(dir.MakeFolder("two\\acad.exe"));  // a folder by that name, no archive bit
  ASSERT_TRUE(dir.WriteFile("one\\ACAD.EXE", "MZ"));
  ASSERT_TRUE(dir.WriteFile("two\\Acad.exe.bak", "MZ"));
  ASSERT_TRUE(dir.WriteFile("acad.exe", "MZ"));
  // Read-only replaces the archive bit here, so this file has the right name but fails the
  // attribute filter. Of the others, the folder has no such bit and the .bak file fails the mask,
  // which leaves one match.
  ASSERT_TRUE(SimSetDosAttributes(dir.Path() + "acad.exe", FILE_ATTRIBUTE_READONLY));
  SearchOptions o;
  o.Folder = dir.Path();
  o.Mask = "acad.exe";
  o.Recurse = TRUE;
  o.Flags |= SEARCH_BY_ATTRIBUTES;
  o.Attributes |= FILE_ATTRIBUTE_ARCHIVE;
  EXPECT_EQ(1, search.Run(o));
  EXPECT_EQ(Names{"one\\ACAD.EXE"}, Below(search, dir.Path()));
  EXPECT_EQ(0, SimOpenHandleCount());
}

// Both bounds are inclusive: with files at base, base + 1 and base + 2, the range base + 1 to base
// + 1 finds "middle" alone. A range whose start lies after its end finds nothing.
TEST_F(FileSearchSim, TimeFiltersAtTheirBounds) {
  const int32_t t0 = 1000000000;  // 2001
  ASSERT_TRUE(dir.WriteFile("early", ""));
  ASSERT_TRUE(dir.WriteFile("middle", ""));
  ASSERT_TRUE(dir.WriteFile("late", ""));
  const char* names[] = {"early", "middle", "late"};
  for (int i = 0; i < 3; ++i) {
    // Each kind of time apart from the others, so a test that reads the
    // wrong one shows.
    const FILETIME created = FromSeconds(t0 + i), accessed = FromSeconds(t0 + 100 + i),
                   written = FromSeconds(t0 + 200 + i);
    ASSERT_TRUE(SimSetFileTimes(dir.Path() + names[i], &created, &accessed, &written));
  }
  struct Case {
    DWORD flag;
    int32_t base;
  } kinds[] = {
      {SEARCH_BY_CREATED, t0}, {SEARCH_BY_ACCESSED, t0 + 100}, {SEARCH_BY_MODIFIED, t0 + 200}};
  for (const Case& k : kinds) {
    struct Range {
      int32_t from, to;
      Names expected;
    } ranges[] = {{k.base + 1, k.base + 1, {"middle"}},
                  {k.base + 1, k.base + 2, {"late", "middle"}},
                  {k.base - 1, k.base, {"early"}},
                  {k.base + 2, k.base + 1, {}}};
    for (const Range& r : ranges) {
      SearchOptions o;
      o.Folder = dir.Path();
      o.Flags = k.flag;
      // Only the pair of bounds that belongs to the flag is set, since the flag is the one filter
      // in force.
      CTime* from = k.flag == SEARCH_BY_CREATED    ? &o.CreatedFrom
                    : k.flag == SEARCH_BY_ACCESSED ? &o.AccessedFrom
                                                   : &o.ModifiedFrom;
      CTime* to = k.flag == SEARCH_BY_CREATED    ? &o.CreatedTo
                  : k.flag == SEARCH_BY_ACCESSED ? &o.AccessedTo
                                                 : &o.ModifiedTo;
      *from = CTime(r.from);
      *to = CTime(r.to);
      // One search object serves all twelve runs, so the results of the run before are dropped
      // first.
      search.Clear();
      search.Run(o);
      EXPECT_EQ(r.expected, Below(search, dir.Path())) << k.flag << " " << r.from << ".." << r.to;
    }
  }
}

TEST_F(FileSearchSim, NewRecordsTimeBoundsPassOnlyThatSecond) {
  SearchOptions o;
  o.Folder = dir.Path();
  o.Flags = SEARCH_BY_MODIFIED;
  // The second is taken from the record, not from the clock, so a tick between the two cannot
  // upset the test.
  const int32_t now = o.ModifiedFrom.GetTime();
  ASSERT_EQ(now, o.ModifiedTo.GetTime());
  ASSERT_TRUE(dir.WriteFile("now", ""));
  ASSERT_TRUE(dir.WriteFile("before", ""));
  ASSERT_TRUE(dir.WriteFile("after", ""));
  const FILETIME tNow = FromSeconds(now), tBefore = FromSeconds(now - 1),
                 tAfter = FromSeconds(now + 1);
  ASSERT_TRUE(SimSetFileTimes(dir.Path() + "now", nullptr, nullptr, &tNow));
  ASSERT_TRUE(SimSetFileTimes(dir.Path() + "before", nullptr, nullptr, &tBefore));
  ASSERT_TRUE(SimSetFileTimes(dir.Path() + "after", nullptr, nullptr, &tAfter));
  search.Run(o);
  EXPECT_EQ(Names{"now"}, Below(search, dir.Path()));
}

TEST_F(FileSearchSim, LinkLoopsEnd) {
  // loop leads back to the start folder, A\B\up back to A.
  ASSERT_TRUE(dir.MakeFolder("A"));
  ASSERT_TRUE(dir.MakeFolder("A\\B"));
  ASSERT_TRUE(dir.WriteFile("A\\f.txt", "x"));
  // Links are made through the host's file system, hence the Posix paths.
  fs::create_directory_symlink(Posix(""), Posix("A/loop"));
  fs::create_directory_symlink(Posix("A"), Posix("A/B/up"));
  SearchOptions o;
  o.Folder = dir.Path();
  o.Recurse = TRUE;
  o.Mask = "f.txt";
  EXPECT_EQ(2, search.Run(o));
  // Reached once directly and once through the link to A, never again.
  EXPECT_EQ((Names{"A\\B\\up\\f.txt", "A\\f.txt"}), Below(search, dir.Path()));
  EXPECT_EQ(0, SimOpenHandleCount());
}

// A link that closes no loop is entered like a folder. Results are paths, not distinct files, so
// the one file counts twice.
TEST_F(FileSearchSim, LinkToAnotherPlaceIsWalked) {
  ASSERT_TRUE(dir.MakeFolder("real"));
  ASSERT_TRUE(dir.MakeFolder("links"));
  ASSERT_TRUE(dir.WriteFile("real\\f.txt", "x"));
  fs::create_directory_symlink(Posix("real"), Posix("links/alias"));
  SearchOptions o;
  o.Folder = dir.Path();
  o.Recurse = TRUE;
  o.Mask = "f.txt";
  EXPECT_EQ(2, search.Run(o));
  EXPECT_EQ((Names{"links\\alias\\f.txt", "real\\f.txt"}), Below(search, dir.Path()));
}

// A volume mounted on a folder of C: lists as a reparse point, and its root
// has the file index of C:\ itself, as on NTFS: only the volume's serial
// number tells it from the start of the walk, which must go into it.
TEST_F(FileSearchSim, MountedVolumeWhoseRootRepeatsTheDrivesIndexIsWalked) {
  const CString volume = dir.OtherVolume();
  ASSERT_FALSE(volume.IsEmpty());
  ASSERT_TRUE(CreateDirectoryA(volume + "AutoCAD 2004", nullptr));
  ASSERT_TRUE(dir.WriteFile("volume\\AutoCAD 2004\\acad.exe", "MZ"));
  SearchOptions o;
  // The walk has to start at the drive's root, because that is the folder whose index the mounted
  // root repeats.
  o.Folder = "C:\\";
  o.Mask = "acad.exe";
  o.Recurse = TRUE;
  EXPECT_EQ(1, search.Run(o));
  EXPECT_EQ(Names{"volume\\AutoCAD 2004\\acad.exe"}, Below(search, dir.Path()));
  EXPECT_EQ(0, SimOpenHandleCount());
}

TEST_F(FileSearchSim, LinkWhoseTargetCannotBeToldIsNotEntered) {
  ASSERT_TRUE(dir.MakeFolder("real"));
  ASSERT_TRUE(dir.WriteFile("real\\f.txt", "x"));
  fs::create_directory_symlink(Posix("real"), Posix("alias"));
  // With the link unopenable, the walk cannot identify its target. The link is still listed as a
  // folder, but alias\f.txt must not appear.
  SimFailCall("CreateFileA", "alias", 1, -1);
  SearchOptions o;
  o.Folder = dir.Path();
  o.Recurse = TRUE;
  // The comma operator makes the search run before its results are read. With no mask set, folders
  // are results too and end in a separator.
  EXPECT_EQ((Names{"alias\\", "real\\", "real\\f.txt"}),
            (search.Run(o), Below(search, dir.Path())));
}

TEST_F(FileSearchSim, UnreadableFolderGivesOnlyItsFolderNotification) {
  ASSERT_TRUE(dir.MakeFolder("locked"));
  ASSERT_TRUE(dir.MakeFolder("locked\\inner"));
  ASSERT_TRUE(dir.WriteFile("locked\\secret.txt", "x"));
  ASSERT_TRUE(dir.MakeFolder("open"));
  ASSERT_TRUE(dir.WriteFile("open\\o.txt", "x"));
  SimFailCall("FindFirstFileExA", "locked", 1, -1);
  Statuses st;
  search.SetNotify(&Statuses::Notify, &st);
  SearchOptions o;
  o.Folder = dir.Path();
  o.Recurse = TRUE;
  search.Run(o);
  // The locked folder itself is found while listing its parent, so it stays in the results; inner
  // and secret.txt are out of reach.
  EXPECT_EQ((Names{"locked\\", "open\\", "open\\o.txt"}), Below(search, dir.Path()));
  EXPECT_EQ(3, st.Count(NOTIFY_FOLDER));  // start, locked, open
  EXPECT_EQ(0, st.Count(NOTIFY_NO_MATCH));
  EXPECT_EQ(0, SimOpenHandleCount());
}

// Whichever folder is walked first, the hook removes the other, so the test holds for both orders
// and one match remains.
TEST_F(FileSearchSim, FolderThatVanishesDuringTheWalk) {
  ASSERT_TRUE(dir.MakeFolder("A"));
  ASSERT_TRUE(dir.MakeFolder("B"));
  ASSERT_TRUE(dir.WriteFile("A\\a.txt", "x"));
  ASSERT_TRUE(dir.WriteFile("B\\b.txt", "x"));
  // At the first match, the other folder goes away.
  struct Hook {
    std::string root;
    bool done = false;
    int folders = 0;
    static void Notify(CFileSearch* s, int status, void* data) {
      Hook& h = *static_cast<Hook*>(data);
      if (status == NOTIFY_FOLDER) ++h.folders;
      if (status != NOTIFY_MATCH || h.done) return;
      h.done = true;
      // This relies on the match being in Results already when its notification comes.
      const std::string path = s->Results[s->GetCount() - 1].GetString();
      const bool inA = path.find("\\A\\") != std::string::npos;
      std::error_code ignored;
      // The overload with an error code keeps a failed removal from throwing through the running
      // search.
      fs::remove_all(h.root + (inA ? "B" : "A"), ignored);
    }
  } hook;
  hook.root = Posix("");
  search.SetNotify(&Hook::Notify, &hook);
  SearchOptions o;
  o.Folder = dir.Path();
  o.Recurse = TRUE;
  o.Mask = "*.txt";
  EXPECT_EQ(1, search.Run(o));
  EXPECT_EQ(3, hook.folders);  // the vanished folder still had its notification
  EXPECT_EQ(0, SimOpenHandleCount());
}

}  // namespace
