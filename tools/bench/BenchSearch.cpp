// Benchmarks of CFileSearch, measured against a reference in the same run.
// Both builds; under Wine ROOT is a path on the prefix's drive C:.
//
//   bench_search walk ROOT [--runs N] [--external NAME=COMMAND]...
//       The AutoCAD search (acad.exe, archive bit, recursion, a counting
//       callback) against a bare loop making the same listing calls, and
//       against each external COMMAND run through the shell.
//   bench_search gaps ROOT
//       Time between two notifications of that walk (p50, p99, longest),
//       against one listing of the tree's largest folder.
//   bench_search text ROOT TEXT BYTES [--runs N] [--external NAME=COMMAND]...
//       SEARCH_BY_TEXT over ROOT, as MB/s of BYTES, against the commands.
//   bench_search memory ROOT
//       Peak resident memory of the process after one walk (native only).
//
// Every figure is the median of N runs (default 5); each mode makes one run
// first that only warms the caches.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fileutil/FileSearch.h"
#include "platform/framework/FileFind.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <typename F>
double MedianOf(int runs, F&& f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const Clock::time_point t = Clock::now();
    f();
    times.push_back(Seconds(t, Clock::now()));
  }
  return Median(times);
}

struct Counts {
  long folders = 0, matches = 0, others = 0;
  static void Notify(CFileSearch*, int status, void* data) {
    Counts& c = *static_cast<Counts*>(data);
    if (status == NOTIFY_FOLDER)
      ++c.folders;
    else if (status == NOTIFY_MATCH)
      ++c.matches;
    else
      ++c.others;
  }
};

CString Folder(const char* root) { return CPathParts::AddSeparator(root, FALSE); }

SearchOptions AcadOptions(const char* root) {
  SearchOptions o;
  o.Folder = root;
  o.Mask = "acad.exe";
  o.Flags |= SEARCH_BY_ATTRIBUTES;
  o.Attributes |= FILE_ATTRIBUTE_ARCHIVE;
  o.Recurse = TRUE;
  return o;
}

int AcadSearch(const char* root, Counts& counts) {
  CFileSearch search;
  search.SetNotify(&Counts::Notify, &counts);
  SearchOptions o = AcadOptions(root);
  return search.Run(o);
}

// The same listing calls as the walk, both listings of every folder (the
// first one of folders only, as the walk asks for it), and nothing else.
void BareLoop(const CString& folder, const CString& mask, long& entries) {
  {
    CFileFind find;
    BOOL more = find.FindFolders(folder + "*.*");
    while (more) {
      more = find.FindNextFile();
      ++entries;
      if (find.IsDirectory() && !find.IsDots())
        BareLoop(folder + find.GetFileName() + "\\", mask, entries);
    }
  }
  CFileFind find;
  BOOL more = find.FindFile(folder + mask);
  while (more) {
    more = find.FindNextFile();
    ++entries;
  }
}

// The folder with the most entries, by one walk of its own.
void Largest(const CString& folder, CString& best, long& bestCount) {
  CFileFind find;
  long n = 0;
  BOOL more = find.FindFile(folder + "*.*");
  while (more) {
    more = find.FindNextFile();
    ++n;
    if (find.IsDirectory() && !find.IsDots())
      Largest(folder + find.GetFileName() + "\\", best, bestCount);
  }
  if (n > bestCount) {
    bestCount = n;
    best = folder;
  }
}

long ListOnce(const CString& folder) {
  CFileFind find;
  long n = 0;
  BOOL more = find.FindFile(folder + "*.*");
  while (more) {
    more = find.FindNextFile();
    n += find.IsDirectory() ? 2 : 1;  // touch the entry as the walk does
  }
  return n;
}

struct Options {
  int runs = 5;
  std::vector<std::pair<std::string, std::string>> externals;
};

Options ParseOptions(int argc, char** argv, int from) {
  Options o;
  for (int i = from; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      o.runs = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--external") && i + 1 < argc) {
      const std::string named = argv[++i];  // NAME=COMMAND
      const size_t eq = named.find('=');
      if (eq != std::string::npos)
        o.externals.push_back({named.substr(0, eq), named.substr(eq + 1)});
    }
  }
  return o;
}

double RunCommand(const std::string& command, int runs) {
  return MedianOf(runs, [&] {
    if (std::system(command.c_str()) != 0)
      std::fprintf(stderr, "note: '%s' exited non-zero\n", command.c_str());
  });
}

int Walk(const char* root, const Options& o) {
  Counts counts;
  const int found = AcadSearch(root, counts);
  std::printf("tree %s: %ld folders notified, %d acad.exe found\n", root, counts.folders, found);
  if (found == 0) std::printf("note: no acad.exe found; is the tree there?\n");

  const double ours = MedianOf(o.runs, [&] {
    Counts c;
    AcadSearch(root, c);
  });
  long entries = 0;
  const CString folder = Folder(root), mask("acad.exe");
  const double bare = MedianOf(o.runs, [&] {
    entries = 0;
    BareLoop(folder, mask, entries);
  });
  std::printf(
      "walk: Run %.1f ms, bare listing loop %.1f ms (%ld entries listed), ratio %.3f (target <= "
      "1.2)\n",
      ours * 1e3, bare * 1e3, entries, ours / bare);
  for (const auto& e : o.externals) {
    const double t = RunCommand(e.second, o.runs);
    std::printf("walk: Run %.1f ms, %s %.1f ms, ratio %.3f\n", ours * 1e3, e.first.c_str(), t * 1e3,
                ours / t);
  }
  return 0;
}

// Notification times go into a buffer made beforehand, so recording them
// costs next to nothing.
struct Gaps {
  std::vector<Clock::time_point> at;
  static void Notify(CFileSearch*, int, void* data) {
    Gaps& g = *static_cast<Gaps*>(data);
    if (g.at.size() < g.at.capacity()) g.at.push_back(Clock::now());
  }
};

int GapsBench(const char* root, const Options& o) {
  Counts warm;
  AcadSearch(root, warm);
  std::vector<double> gaps;
  double longest = 0;
  for (int run = 0; run < o.runs; ++run) {
    Gaps g;
    g.at.reserve(static_cast<size_t>(warm.folders + warm.matches + warm.others) + 16);
    CFileSearch search;
    search.SetNotify(&Gaps::Notify, &g);
    SearchOptions opt = AcadOptions(root);
    const Clock::time_point start = Clock::now();
    g.at.insert(g.at.begin(), start);
    search.Run(opt);
    g.at.push_back(Clock::now());  // the last notification to the return
    for (size_t i = 1; i < g.at.size(); ++i) gaps.push_back(Seconds(g.at[i - 1], g.at[i]));
  }
  std::sort(gaps.begin(), gaps.end());
  longest = gaps.back();
  const double p99 = gaps[static_cast<size_t>(0.99 * static_cast<double>(gaps.size() - 1))];
  const double p50 = gaps[gaps.size() / 2];

  CString largest;
  long count = 0;
  Largest(Folder(root), largest, count);
  const double list = MedianOf(o.runs, [&] { ListOnce(largest); });
  std::printf(
      "gaps between notifications (%zu over %d runs): p50 %.3f ms, p99 %.3f ms (target < 1 ms), "
      "longest %.3f ms\n",
      gaps.size(), o.runs, p50 * 1e3, p99 * 1e3, longest * 1e3);
  std::printf(
      "largest folder (%ld entries) listed once: %.3f ms; longest gap / that = %.3f (target < 1)\n",
      count, list * 1e3, longest / list);
  return 0;
}

int Text(const char* root, const char* text, double bytes, const Options& o) {
  int found = 0;
  const auto run = [&] {
    CFileSearch search;
    Counts c;
    search.SetNotify(&Counts::Notify, &c);
    SearchOptions opt;
    opt.Folder = root;
    opt.Recurse = TRUE;
    opt.Flags = SEARCH_BY_TEXT;
    opt.Text = text;
    found = search.Run(opt);
  };
  run();  // warm
  const double ours = MedianOf(o.runs, run);
  const double mb = bytes / (1024.0 * 1024.0);
  std::printf("text: Run %.1f ms, %.0f MB/s, %d files hold \"%s\"\n", ours * 1e3, mb / ours, found,
              text);
  for (const auto& e : o.externals) {
    const double t = RunCommand(e.second, o.runs);
    std::printf("text: %s %.1f ms, %.0f MB/s; our throughput / theirs = %.3f (target >= 0.5)\n",
                e.first.c_str(), t * 1e3, mb / t, t / ours);
  }
  return 0;
}

#ifndef _WIN32
long StatusKiB(const char* key) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long value = -1;
  const size_t n = std::strlen(key);
  while (std::fgets(line, sizeof line, f))
    if (!std::strncmp(line, key, n)) value = std::atol(line + n);
  std::fclose(f);
  return value;
}
#endif

int Memory(const char* root) {
#ifdef _WIN32
  (void)root;
  std::printf("memory: measured in the native build only\n");
#else
  const long before = StatusKiB("VmRSS:");
  Counts c;
  const int found = AcadSearch(root, c);
  const long peak = StatusKiB("VmHWM:");
  std::printf(
      "memory %s: %ld folders, %d found, resident before %ld KiB, peak %ld KiB, growth %ld KiB\n",
      root, c.folders, found, before, peak, peak - before);
#endif
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_search walk|gaps|text|memory ROOT ...\n");
    return 2;
  }
  const std::string mode = argv[1];
  const char* root = argv[2];
  if (mode == "walk") return Walk(root, ParseOptions(argc, argv, 3));
  if (mode == "gaps") return GapsBench(root, ParseOptions(argc, argv, 3));
  if (mode == "memory") return Memory(root);
  if (mode == "text" && argc >= 5)
    return Text(root, argv[3], std::atof(argv[4]), ParseOptions(argc, argv, 5));
  std::fprintf(stderr, "unknown mode or missing arguments\n");
  return 2;
}
