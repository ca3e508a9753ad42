// CFileSearch on real listings: the walk's order and notifications, the
// filters at their bounds, the content test through the file layer, and a
// callback that re-enters the search.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TestDrive.h"
#include "fileutil/FileSearch.h"
#include "fileutil/FolderIdentity.h"
#include "platform/framework/Handle.h"

namespace {

// Entries outside the mask leave no record, so the length and order of the event list tell how the
// walk went.
struct Event {
  int status;
  std::string path;  // for NOTIFY_MATCH: the newest result, below the fixture
};

// Records every notification; an optional hook runs inside it.
struct Recorder {
  // Set to the test folder's path with its trailing separator, so "A\a.txt" remains after the cut.
  // Left empty, nothing is cut and the full path is recorded.
  std::string base;
  std::vector<Event> events;
  // Runs after the event is stored, so a hook that clears the list or starts another search cannot
  // spoil the path recorded for the current match.
  std::function<void(CFileSearch&, int)> hook;

  // Static, so that it can be passed as a plain callback; the recorder itself comes back through
  // data. The recorder must therefore live as long as the search may still notify it.
  static void Notify(CFileSearch* search, int status, void* data) {
    Recorder& r = *static_cast<Recorder*>(data);
    std::string path;
    if (status == NOTIFY_MATCH) {
      // Relies on the search appending a result before it notifies. If the order were reversed,
      // this would read the previous match, or index -1 for the first one.
      path = search->GetItem(search->GetCount() - 1).GetPathText();
      if (path.compare(0, r.base.size(), r.base) == 0) path.erase(0, r.base.size());
    }
    r.events.push_back({status, path});
    if (r.hook) r.hook(*search, status);
  }
  int Count(int status) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const Event& e) { return e.status == status; }));
  }
};

// Results in list order with the base cut off. A path that does not begin with base is kept whole,
// so a stray result shows up in the comparison instead of being hidden.
std::vector<std::string> Below(const CFileSearch& search, const CString& base) {
  std::vector<std::string> out;
  for (int i = 0; i < search.GetCount(); ++i) {
    std::string p = search.Results[i].GetString();
    if (p.compare(0, static_cast<size_t>(base.GetLength()), base.GetString()) == 0)
      p.erase(0, static_cast<size_t>(base.GetLength()));
    out.push_back(p);
  }
  return out;
}

// Takes a copy, so the caller's list keeps its order. The tests compare sorted lists because the
// order in which the system lists a folder is not theirs to fix.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

using Names = std::vector<std::string>;

// S holds the folders A and B, one file in each, and s.txt.
class FileSearchWalk : public ::testing::Test {
 protected:
  // A failed ASSERT here is a fatal failure in SetUp, for which gtest skips the test body; the
  // tests can count on the whole tree being there.
  void SetUp() override {
    ASSERT_FALSE(dir.Path().IsEmpty());
    ASSERT_TRUE(dir.MakeFolder("A"));
    ASSERT_TRUE(dir.MakeFolder("B"));
    ASSERT_TRUE(dir.WriteFile("A\\a.txt", "a"));
    ASSERT_TRUE(dir.WriteFile("B\\b.txt", "b"));
    ASSERT_TRUE(dir.WriteFile("s.txt", "s"));
    rec.base = dir.Path().GetString();
    search.SetNotify(&Recorder::Notify, &rec);
    options.Folder = dir.Path().Left(dir.Path().GetLength() - 1);  // no separator yet
    options.Recurse = TRUE;
  }
  CTestFolder dir;
  CFileSearch search;
  Recorder rec;
  SearchOptions options;
};

// The five results are A\, B\, s.txt and the two inner files. With one notification for each of
// the three folders walked that makes eight events: folder and file for each subfolder at 0 to 3,
// the start folder at 4, its entries at 5 to 7.
TEST_F(FileSearchWalk, SubtreesFirstThenEachFolderThenItsEntries) {
  EXPECT_EQ(5, search.Run(options));
  EXPECT_EQ(dir.Path(), options.Folder);  // the caller's Folder keeps the separator

  // An ASSERT, since the fixed indexes up to 7 below would run past a shorter list.
  ASSERT_EQ(8u, rec.events.size());
  const int folder = NOTIFY_FOLDER, match = NOTIFY_MATCH;
  for (size_t i : {0u, 2u, 4u}) EXPECT_EQ(folder, rec.events[i].status) << i;
  for (size_t i : {1u, 3u, 5u, 6u, 7u}) EXPECT_EQ(match, rec.events[i].status) << i;
  // The subfolders come in listing order, which is also the order of their
  // own entries in S's entry pass.
  const std::string first = rec.events[1].path.substr(0, 1);
  // The first letter of the path, "A" or "B", names the subfolder walked second; the test takes
  // the order from the run instead of assuming A comes first.
  const std::string second = rec.events[3].path.substr(0, 1);
  EXPECT_EQ(Sorted({"A\\a.txt", "B\\b.txt"}), Sorted({rec.events[1].path, rec.events[3].path}));
  Names top;
  // Starts at the start folder's own notification, which the status check drops, leaving its three
  // entries in listing order.
  for (size_t i = 4; i < rec.events.size(); ++i)
    if (rec.events[i].status == match) top.push_back(rec.events[i].path);
  EXPECT_EQ(Sorted({"A\\", "B\\", "s.txt"}), Sorted(top));
  const auto a = std::find(top.begin(), top.end(), first + "\\");
  const auto b = std::find(top.begin(), top.end(), second + "\\");
  EXPECT_LT(a, b);
}

TEST_F(FileSearchWalk, WithoutRecurseOnlyTheStartFolder) {
  // A and B are still reported as entries of the start folder; they are just not entered, hence
  // one folder notification.
  options.Recurse = FALSE;
  EXPECT_EQ(3, search.Run(options));
  EXPECT_EQ(1, rec.Count(NOTIFY_FOLDER));
  EXPECT_EQ(NOTIFY_FOLDER, rec.events[0].status);
  EXPECT_EQ(Sorted({"A\\", "B\\", "s.txt"}), Sorted(Below(search, dir.Path())));
}

TEST_F(FileSearchWalk, MaskPicksTheEntriesButEveryFolderIsWalked) {
  // Upper case on purpose: the files end in .txt, so the mask must match without regard to case. A
  // and B have no extension and drop out of the results, yet their files are found.
  options.Mask = "*.TXT";
  EXPECT_EQ(3, search.Run(options));
  EXPECT_EQ(Sorted({"A\\a.txt", "B\\b.txt", "s.txt"}), Sorted(Below(search, dir.Path())));
  EXPECT_EQ(3, rec.Count(NOTIFY_FOLDER));
  EXPECT_EQ(0, rec.Count(NOTIFY_NO_MATCH));  // entries outside the mask are not tested
}

TEST_F(FileSearchWalk, MaskThatFitsNothing) {
  options.Mask = "nothing.here";
  EXPECT_EQ(0, search.Run(options));
  EXPECT_EQ(3, rec.Count(NOTIFY_FOLDER));
  EXPECT_EQ(3u, rec.events.size());
}

TEST_F(FileSearchWalk, EmptyFolderIsTheCurrentDirectoryWithAbsoluteResults) {
  CTestCurrentDirectory here(dir.Path() + "A");
  ASSERT_TRUE(here.IsSet());
  // An empty Folder stays empty in the caller's record, unlike a folder without a separator, which
  // is completed in place. Recurse is still on, but A has no subfolders, so a.txt is the only
  // result.
  options.Folder.Empty();
  EXPECT_EQ(1, search.Run(options));
  EXPECT_EQ(CString(""), options.Folder);
  EXPECT_EQ(dir.Path() + "A\\a.txt", search.Results[0]);
}

TEST_F(FileSearchWalk, SlashEndedFolderIsLeftAsItIs) {
  // A forward slash counts as a separator too, so no backslash is added after it.
  options.Folder = dir.Path() + "A/";
  options.Recurse = FALSE;
  EXPECT_EQ(1, search.Run(options));
  EXPECT_EQ(dir.Path() + "A/", options.Folder);
}

TEST_F(FileSearchWalk, MissingFolderGivesItsFolderNotificationOnly) {
  options.Folder = dir.Path() + "gone";
  EXPECT_EQ(0, search.Run(options));
  // The folder notification goes out even though nothing can be listed, so a caller may be told of
  // a folder that does not exist.
  ASSERT_EQ(1u, rec.events.size());
  EXPECT_EQ(NOTIFY_FOLDER, rec.events[0].status);
}

TEST_F(FileSearchWalk, SecondRunWithoutClearAddsToTheList) {
  options.Recurse = FALSE;
  EXPECT_EQ(3, search.Run(options));
  // Run returns the length of the whole list, not the number of new matches: 3 from the first run
  // and 3 more give 6, duplicates included.
  EXPECT_EQ(6, search.Run(options));
  EXPECT_EQ(6, search.GetCount());
  search.Clear();
  EXPECT_EQ(0, search.GetCount());
  EXPECT_EQ(3, search.Run(options));
}

TEST_F(FileSearchWalk, GetItemOutOfRangeIsAnEmptyPath) {
  options.Recurse = FALSE;
  // Narrows the list to one result, so that index 1, the count, is the first one out of range.
  options.Mask = "s.txt";
  ASSERT_EQ(1, search.Run(options));
  EXPECT_STREQ("", search.GetItem(-1).GetPathText());
  EXPECT_STREQ("", search.GetItem(search.GetCount()).GetPathText());
  EXPECT_EQ(dir.Path() + "s.txt", CString(search.GetItem(0).GetPathText()));
}

// Five matches are notified, but the first is thrown away by the callback, so the list and the
// return value end at 4.
TEST_F(FileSearchWalk, CallbackThatClearsMidWalk) {
  // Clear at the first match: the walk goes on and appends to the emptied list.
  bool cleared = false;
  rec.hook = [&](CFileSearch& s, int status) {
    if (status == NOTIFY_MATCH && !cleared) {
      cleared = true;
      s.Clear();
    }
  };
  EXPECT_EQ(4, search.Run(options));
  EXPECT_EQ(5, rec.Count(NOTIFY_MATCH));
  // During every notification the match was the newest element.
  for (const Event& e : rec.events) {
    if (e.status == NOTIFY_MATCH) {
      EXPECT_FALSE(e.path.empty());
    }
  }
  // The start folder's entries come last in the walk, so the last event is a match and must be the
  // same path as the last list element.
  EXPECT_EQ(rec.events.back().path, Below(search, dir.Path()).back());
}

TEST_F(FileSearchWalk, CallbackThatRunsANestedSearch) {
  // At the first folder notification the callback empties the list and
  // walks the whole tree again; the outer walk then finishes its own.
  int depth = 0;
  // -1 means that the nested run has not happened yet.
  int nestedCount = -1;
  rec.hook = [&](CFileSearch& s, int status) {
    // Two guards: depth keeps the nested run's own folder notifications from starting a third
    // search, and nestedCount keeps the outer walk's later folders from starting a second nested
    // one.
    if (status != NOTIFY_FOLDER || depth > 0 || nestedCount >= 0) return;
    ++depth;
    SearchOptions inner;
    inner.Folder = dir.Path();
    inner.Recurse = TRUE;
    s.Clear();
    nestedCount = s.Run(inner);
    --depth;
  };
  const int total = search.Run(options);
  EXPECT_EQ(5, nestedCount);
  // The nested run's 5 results stay in the shared list and the outer walk adds its own 5.
  EXPECT_EQ(10, total);
  const Names all = Below(search, dir.Path());
  // The first folder notification precedes any match, so the nested results fill places 0 to 4 and
  // the outer ones follow.
  const Names nested(all.begin(), all.begin() + 5), outer(all.begin() + 5, all.end());
  EXPECT_EQ(Sorted({"A\\", "A\\a.txt", "B\\", "B\\b.txt", "s.txt"}), Sorted(nested));
  EXPECT_EQ(Sorted(nested), Sorted(outer));  // the outer listing was not disturbed
  EXPECT_EQ(dir.Path(), options.Folder);
}

// The system lists entries whose full paths pass MAX_PATH - 1 characters
// (Wine and the stand-in take names of MAX_PATH characters, Wine's copy a
// longer target); the walk passes over each of them, and a folder with all
// it holds, so it never reports what an ANSI call could not name.
TEST(FileSearchLongPaths, EntriesPastTheLimitAreNotReported) {
  CTestFolder dir;
  ASSERT_FALSE(dir.Path().IsEmpty());
  // The characters left for names below the test folder. With MAX_PATH 260 and a folder path of
  // 40, room is 219 and deep is 198 long; 40 + 198 + 1 for the separator + 20 gives 259, the
  // longest path allowed.
  const int room = MAX_PATH - 1 - dir.Path().GetLength();
  // deep\ leaves 20 characters: a name of 20 ends the path at the limit.
  const std::string deep(room - 21, 'd');
  ASSERT_TRUE(dir.MakeFolderAnyLength(deep));
  const std::string fits = deep + "\\" + std::string(20, 'f');
  // One character more than fits, so the full path is MAX_PATH characters long and has no room for
  // its terminating NUL in a MAX_PATH buffer.
  const std::string past = deep + "\\" + std::string(21, 'p');
  ASSERT_EQ(MAX_PATH - 1, (dir.Path() + fits.c_str()).GetLength());
  ASSERT_TRUE(dir.WriteFileAnyLength(fits, "x"));
  ASSERT_TRUE(dir.WriteFileAnyLength(past, "x"));
  // A folder one past the limit, with a file in it.
  const std::string folder = deep + "\\" + std::string(21, 'g');
  ASSERT_TRUE(dir.MakeFolderAnyLength(folder));
  ASSERT_TRUE(dir.WriteFileAnyLength(folder + "\\a", "x"));
  CFileSearch search;
  Recorder rec;
  search.SetNotify(&Recorder::Notify, &rec);
  SearchOptions options;
  options.Folder = dir.Path();
  options.Recurse = TRUE;
  search.Run(options);
  // deep itself is well within the limit and is reported with its separator; the 21-character
  // names and the file in the long folder are absent.
  EXPECT_EQ(Sorted({deep + "\\", fits}), Sorted(Below(search, dir.Path())));
  EXPECT_EQ(2, rec.Count(NOTIFY_FOLDER));  // the start and deep
}

// zero.bin (0 bytes), ten.bin (10), eleven.bin (11) and the folder sub.
class FileSearchFilters : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().IsEmpty());
    ASSERT_TRUE(dir.WriteFile("zero.bin", ""));
    ASSERT_TRUE(dir.WriteFile("ten.bin", "0123456789"));
    ASSERT_TRUE(dir.WriteFile("eleven.bin", "Hello World"));
    ASSERT_TRUE(dir.MakeFolder("sub"));
    options.Folder = dir.Path();
  }
  // Runs the current options on an emptied list and returns the sorted matches. It also checks
  // that each of the four entries ended in exactly one notification, match or no match, so a
  // filter cannot drop an entry silently.
  Names Matches() {
    // Local to the call, while the search keeps the pointer afterwards; any further run must
    // register a live recorder first, as the next call here does.
    Recorder rec;
    rec.base = dir.Path().GetString();
    search.SetNotify(&Recorder::Notify, &rec);
    search.Clear();
    const int n = search.Run(options);
    // Holds only because the list was cleared just before: Run returns the list's length, not this
    // run's matches.
    EXPECT_EQ(n, rec.Count(NOTIFY_MATCH));
    EXPECT_EQ(4, rec.Count(NOTIFY_MATCH) + rec.Count(NOTIFY_NO_MATCH));  // "." and ".." never
    return Sorted(Below(search, dir.Path()));
  }
  CTestFolder dir;
  CFileSearch search;
  SearchOptions options;
};

TEST_F(FileSearchFilters, EachFilterAtItsBounds) {
  struct Case {
    const char* name;
    DWORD flags;
    // Null for a row that tests the defaults of a new record.
    std::function<void(SearchOptions&)> set;
    Names expected;
  };
  const Case cases[] = {
      {"no filter: every entry, folders with a separator",
       0,
       nullptr,
       {"eleven.bin", "sub\\", "ten.bin", "zero.bin"}},
      {"unknown bits are ignored",
       0x40 | 0x80000000u,
       nullptr,
       {"eleven.bin", "sub\\", "ten.bin", "zero.bin"}},
      {"attributes 0 lets nothing pass",
       SEARCH_BY_ATTRIBUTES,
       [](SearchOptions& o) { o.Attributes = 0; },
       {}},
      {"directory attribute",
       SEARCH_BY_ATTRIBUTES,
       [](SearchOptions& o) { o.Attributes = FILE_ATTRIBUTE_DIRECTORY; },
       {"sub\\"}},
      {"a new record's sizes: 0 to 0", SEARCH_BY_SIZE, nullptr, {"sub\\", "zero.bin"}},
      {"10 to 10",
       SEARCH_BY_SIZE,
       [](SearchOptions& o) { o.SizeFrom = o.SizeTo = 10; },
       {"ten.bin"}},
      {"10 to 11",
       SEARCH_BY_SIZE,
       [](SearchOptions& o) {
         o.SizeFrom = 10;
         o.SizeTo = 11;
       },
       {"eleven.bin", "ten.bin"}},
      {"from above to",
       SEARCH_BY_SIZE,
       [](SearchOptions& o) {
         // Reversed bounds are not swapped: no size is both at least 11 and at most 10, so even
         // ten.bin and eleven.bin fail.
         o.SizeFrom = 11;
         o.SizeTo = 10;
       },
       {}},
      {"negative from, 64-bit to",
       SEARCH_BY_SIZE,
       [](SearchOptions& o) {
         // The sizes are signed 64-bit values. Taken as unsigned, -1 would be the largest number
         // and nothing would pass.
         o.SizeFrom = -1;
         o.SizeTo = INT64_MAX;
       },
       {"eleven.bin", "sub\\", "ten.bin", "zero.bin"}},
      {"text, any case; never a folder",
       SEARCH_BY_TEXT,
       [](SearchOptions& o) { o.Text = "WORLD"; },
       {"eleven.bin"}},
      {"spaces only: every file that opens, the empty one too",
       SEARCH_BY_TEXT,
       [](SearchOptions& o) { o.Text = "  "; },
       {"eleven.bin", "ten.bin", "zero.bin"}},
      {"empty text matches nothing", SEARCH_BY_TEXT, nullptr, {}},
      {"size first, then text",
       SEARCH_BY_SIZE | SEARCH_BY_TEXT,
       [](SearchOptions& o) {
         // The size lets through ten.bin, zero.bin and the folder; of these only ten.bin holds a
         // 5.
         o.SizeFrom = 0;
         o.SizeTo = 10;
         o.Text = "5";
       },
       {"ten.bin"}},
  };
  for (const Case& c : cases) {
    // A fresh record for each row, so that no bound or text carries over from the row before;
    // Folder has to be set again with it.
    options = SearchOptions();
    options.Folder = dir.Path();
    options.Flags = c.flags;
    if (c.set) c.set(options);
    EXPECT_EQ(c.expected, Matches()) << c.name;
  }
}

TEST_F(FileSearchFilters, FileHeldOpenFailsTheContentTest) {
  // Share mode 0 refuses every other open of the file while this handle lives, so the search
  // cannot read it. The entry then counts as no match instead of ending the walk.
  HANDLE held = ::CreateFileA(dir.Path() + "eleven.bin", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  options.Flags = SEARCH_BY_TEXT;
  options.Text = "hello";
  EXPECT_EQ(Names{}, Matches());
  ::CloseHandle(held);
  // The same options now find the file, which shows that the open handle alone made the first call
  // fail.
  EXPECT_EQ(Names{"eleven.bin"}, Matches());
}

class FileSearchContent : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.Path().IsEmpty()); }
  CTestFolder dir;
  CFileSearch search;
};

TEST_F(FileSearchContent, ThroughTheFileLayer) {
  // NUL bytes in the data are skipped, so "A\0B" matches "AB". Rows with NULs give their length
  // explicitly, as a string literal would otherwise end at the first one. For the 8-letter text a
  // block is 120 bytes: put at 116, four letters fall in each of two blocks.
  struct Case {
    const char* name;
    std::string data;
    const char* text;
    bool found;
  } cases[] = {
      {"case", "xx HeLLo xx", "hello", true},
      {"NUL inside", std::string("A\0B", 3), "AB", true},
      {"stored with a NUL after every letter", std::string("h\0e\0l\0l\0o\0", 10), "HELLO", true},
      {"across two blocks", std::string(116, '.') + "abcdefgh" + std::string(50, '.'), "abcdefgh",
       true},
      {"leading spaces at the start", "ab", " ab", true},
      {"empty file", "", "a", false},
      {"long file, text at its end", std::string(200000, 'z') + "needle", "NEEDLE", true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dir.WriteFile("f.dat", c.data));
    EXPECT_EQ(c.found, search.FileContainsText(dir.Path() + "f.dat", c.text) != FALSE) << c.name;
  }
  EXPECT_FALSE(search.FileContainsText(dir.Path() + "missing.dat", "a"));
  // f.dat still holds the last row's long data here, so the empty text is the reason for the
  // failure, not an empty file.
  EXPECT_FALSE(search.FileContainsText(dir.Path() + "f.dat", ""));
  EXPECT_FALSE(search.FileContainsText(dir.Path() + "f.dat", nullptr));
  ASSERT_TRUE(dir.MakeFolder("folder"));
  // A single space matches any file that can be opened, even an empty one, so false here means
  // that the folder was not opened as a file.
  EXPECT_FALSE(search.FileContainsText(dir.Path() + "folder", " "));
}

TEST_F(FileSearchContent, ProgressEveryTenBlocksBeforeTheEntrysOwnNotification) {
  // An 8-byte text reads 120 bytes a block: 24 full blocks and a short one.
  struct Case {
    // Progress comes after blocks 10 and 20, so 25 blocks give two. A match at byte 1085 lies in
    // block 10 (bytes 1080 to 1199), whose progress still comes first; one at byte 965 lies in
    // block 9 and ends the scan before any. The 5000 bytes that follow would bring more progress
    // if the scan read on.
    const char* name;
    std::string data;
    Names expected;  // notifications for the one entry, in order
  } cases[] = {
      {"25 blocks, no match",
       std::string(24 * 120 + 50, 'x'),
       {"progress", "progress", "no match"}},
      {"match in the 10th block",
       std::string(9 * 120 + 5, 'x') + "abcdefgh" + std::string(5000, 'x'),
       {"progress", "match"}},
      {"match in the 9th block",
       std::string(8 * 120 + 5, 'x') + "abcdefgh" + std::string(5000, 'x'),
       {"match"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dir.WriteFile("big.txt", c.data));
    Recorder rec;
    search.SetNotify(&Recorder::Notify, &rec);
    SearchOptions options;
    options.Folder = dir.Path();
    options.Mask = "big.txt";
    options.Flags = SEARCH_BY_TEXT;
    options.Text = "ABCDEFGH";
    search.Run(options);
    Names got;
    // Folder notifications are left out; only those about big.txt are compared.
    for (const Event& e : rec.events) {
      if (e.status == NOTIFY_TEXT_PROGRESS) got.push_back("progress");
      if (e.status == NOTIFY_MATCH) got.push_back("match");
      if (e.status == NOTIFY_NO_MATCH) got.push_back("no match");
    }
    EXPECT_EQ(c.expected, got) << c.name;
  }
}

// A folder's identity is the system's own volume serial number and both
// words of its file index, whatever the record held before; two folders
// differ, a missing one has none.
TEST(FolderIdentityOfAFolder, IsTheSystemsVolumeAndFileIndex) {
  CTestFolder dir;
  ASSERT_TRUE(dir.MakeFolder("A"));
  ASSERT_TRUE(dir.MakeFolder("A\\B"));
  const char* const folders[] = {"A", "A\\B", "A\\B\\.."};  // the last is A again
  FolderIdentity ids[3];
  for (int i = 0; i < 3; ++i) {
    const CString folder = dir.Path() + folders[i];
    SCOPED_TRACE(folder.GetString());
    // No access rights are needed to query a handle's information, and CreateFile opens a folder
    // only with FILE_FLAG_BACKUP_SEMANTICS.
    CHandle h(::CreateFileA(folder, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    ASSERT_TRUE(h.IsValid());
    BY_HANDLE_FILE_INFORMATION info;
    ASSERT_TRUE(::GetFileInformationByHandle(h.Get(), &info));
    // A field that GetFolderIdentity left unwritten would keep this pattern and fail its
    // comparison below.
    ids[i].Volume = ids[i].IndexHigh = ids[i].IndexLow = 0xA5A5A5A5u;
    ASSERT_TRUE(GetFolderIdentity(folder, ids[i]));
    EXPECT_EQ(info.dwVolumeSerialNumber, ids[i].Volume);
    EXPECT_EQ(info.nFileIndexHigh, ids[i].IndexHigh);
    EXPECT_EQ(info.nFileIndexLow, ids[i].IndexLow);
  }
  EXPECT_FALSE(ids[0] == ids[1]);
  // Different path texts, same folder: the identity comes from the folder reached, not from the
  // spelling of its path.
  EXPECT_TRUE(ids[0] == ids[2]);
  FolderIdentity missing;
  EXPECT_FALSE(GetFolderIdentity(dir.Path() + "none", missing));
}

// The linked folders on the walk's path: one is there from its push to its
// pop, whatever was pushed after it, and only with its own volume and both
// words of its index (the same index on another volume, or with another
// sequence number in its high word on NTFS, is another folder). The walk
// tests show the volume and the low word; no system here gives two folders
// the same low word, so the high word is shown only here.
TEST(FolderPathOfAWalk, HoldsAFolderFromItsPushToItsPop) {
  const FolderIdentity start{7, 1, 42};
  const FolderIdentity link{7, 1, 43};
  const FolderIdentity others[] = {{8, 1, 42}, {7, 2, 42}, {7, 1, 44}};
  CFolderPath path;
  EXPECT_FALSE(path.Contains(start));
  path.Push(start);
  path.Push(link);
  EXPECT_TRUE(path.Contains(start));
  EXPECT_TRUE(path.Contains(link));
  for (const FolderIdentity& other : others)
    EXPECT_FALSE(path.Contains(other))
        << other.Volume << " " << other.IndexHigh << " " << other.IndexLow;
  path.Pop();
  EXPECT_FALSE(path.Contains(link));
  EXPECT_TRUE(path.Contains(start));
}

TEST(FileSearchOptions, NewRecord) {
  const CTime before = CTime::GetCurrentTime();
  SearchOptions o;
  const CTime after = CTime::GetCurrentTime();
  EXPECT_EQ(CString(""), o.Folder);
  EXPECT_EQ(CString("*.*"), o.Mask);
  EXPECT_EQ(CString(""), o.Text);
  EXPECT_EQ(FALSE, o.Recurse);
  EXPECT_EQ(0u, o.Flags);
  EXPECT_EQ(0, o.SizeFrom);
  EXPECT_EQ(0, o.SizeTo);
  EXPECT_EQ(0u, o.Attributes);
  for (CTime t :
       {o.CreatedFrom, o.CreatedTo, o.ModifiedFrom, o.ModifiedTo, o.AccessedFrom, o.AccessedTo}) {
    EXPECT_LE(before, t);
    EXPECT_LE(t, after);
  }
  CFileSearch s;
  EXPECT_EQ(nullptr, s.Notify);
  EXPECT_EQ(nullptr, s.NotifyData);
  EXPECT_EQ(0, s.GetCount());
}

}  // namespace
