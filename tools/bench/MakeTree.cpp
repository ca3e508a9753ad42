// Writes a folder tree shaped like a Windows system drive, the same tree
// for the same arguments on every machine (fixed seed, own generator):
//
//   make_tree walk ROOT [SCALE]   ~330,000 entries x SCALE, ~33,000 x SCALE
//                                 folders, 3 x SCALE folders of 10,000+
//                                 entries, depth at most 12, mixed-case
//                                 names, 6 copies of acad.exe in any case
//   make_tree text ROOT [MB]      MB (default 240) of text in 100 KiB files,
//                                 1 in 20 of them holding the needle
//                                 "QuIlLmArK-NeEdLe" once, somewhere
//
// Files of the walk tree are empty. Prints what it made. Native only.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

const int kMaxDepth = 12;  // the start folder is depth 0

// splitmix64: small, fixed, the same everywhere.
struct Random {
  uint64_t state;
  explicit Random(uint64_t seed) : state(seed) {}
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
};

const char* const kSyllables[] = {
    "win",   "sys",  "micro", "soft", "net",  "frame", "work",  "dll",  "host", "serv", "ice",
    "data",  "prog", "ram",   "user", "conf", "temp",  "cache", "font", "drv",  "kern", "el",
    "shell", "res",  "lang",  "en",   "us",   "x86",   "amd",   "wow",  "side", "by"};
const char* const kExtensions[] = {".dll", ".exe", ".sys", ".mui", ".ini",      ".txt", ".log",
                                   ".dat", ".xml", ".cat", ".inf", ".manifest", ".png", ""};

std::string Word(Random& r) {
  std::string w;
  const size_t parts = 1 + r.Below(3);
  for (size_t i = 0; i < parts; ++i)
    w += kSyllables[r.Below(sizeof kSyllables / sizeof *kSyllables)];
  // Mixed case: a capital start, now and then all capitals or a capital inside.
  switch (r.Below(4)) {
    case 0:
      break;
    case 1:
      std::transform(w.begin(), w.end(), w.begin(), ::toupper);
      break;
    default:
      w[0] = static_cast<char>(toupper(w[0]));
      if (w.size() > 4) w[w.size() / 2] = static_cast<char>(toupper(w[w.size() / 2]));
  }
  return w;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), ::tolower);
  return s;
}

struct Folder {
  std::string path;
  int depth;
  std::set<std::string> names;  // lower case: Windows keeps names unique without case
};

// A name unique in the folder regardless of letter case.
std::string UniqueName(Folder& f, std::string name, Random& r) {
  while (!f.names.insert(Lower(name)).second) name += static_cast<char>('0' + r.Below(10));
  return name;
}

void Fail(const std::string& what) {
  std::perror(what.c_str());
  std::exit(1);
}

void MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) Fail(path);
}

// The root and any folder above it that is missing.
void MakeFolders(const std::string& path) {
  for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
    MakeFolder(path.substr(0, at));
  MakeFolder(path);
}

void MakeFile(const std::string& path, const std::string& data = std::string()) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) Fail(path);
  if (!data.empty() && write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
    Fail(path);
  close(fd);
}

int MakeWalkTree(const std::string& root, int scale) {
  Random r(20040101u);
  std::vector<Folder> folders;
  folders.push_back({root, 0, {}});
  MakeFolders(root);
  const char* const top[] = {"Windows",     "Program Files", "Program Files (x86)",
                             "ProgramData", "Users",         "PerfLogs",
                             "Recovery",    "$Recycle.Bin"};
  for (const char* t : top) {
    folders.push_back({root + "/" + UniqueName(folders[0], t, r), 1, {}});
    MakeFolder(folders.back().path);
  }

  // One chain down to the deepest level, so the depth is really reached.
  size_t parent = 1;
  for (int d = 2; d <= kMaxDepth; ++d) {
    Folder& p = folders[parent];
    folders.push_back({p.path + "/" + UniqueName(p, Word(r), r), d, {}});
    MakeFolder(folders.back().path);
    parent = folders.size() - 1;
  }

  // The rest: each new folder under a random earlier one, preferring the
  // recent ones a little so the tree grows deep as well as wide.
  const size_t folderCount = 33000u * static_cast<size_t>(scale);
  while (folders.size() < folderCount) {
    size_t at = r.Below(2) ? r.Below(folders.size())
                           : folders.size() - 1 - r.Below(std::min<size_t>(folders.size(), 200));
    if (folders[at].depth >= kMaxDepth) continue;
    Folder& p = folders[at];
    const std::string name = UniqueName(p, Word(r), r);
    folders.push_back({p.path + "/" + name, p.depth + 1, {}});
    MakeFolder(folders.back().path);
  }

  size_t files = 0;
  // A few crowded folders, like System32, WinSxS and the installer cache.
  const size_t crowded = 3u * static_cast<size_t>(scale);
  for (size_t i = 0; i < crowded; ++i) {
    Folder& f = folders[1 + r.Below(folders.size() - 1)];
    const size_t n = 10000 + r.Below(4000);
    for (size_t k = 0; k < n; ++k) {
      MakeFile(f.path + "/" + UniqueName(f, Word(r) + kExtensions[r.Below(14)], r));
      ++files;
    }
  }
  // About eight files a folder elsewhere, many with none.
  for (Folder& f : folders) {
    const size_t n = r.Below(3) == 0 ? 0 : r.Below(25);
    for (size_t k = 0; k < n; ++k) {
      MakeFile(f.path + "/" + UniqueName(f, Word(r) + kExtensions[r.Below(14)], r));
      ++files;
    }
  }
  // AutoCAD's program file, in any letter case, in a handful of places.
  const char* const acad[] = {"acad.exe", "ACAD.EXE", "Acad.exe",
                              "acad.EXE", "AcAd.ExE", "acad.exe"};
  for (const char* name : acad) {
    for (;;) {
      Folder& f = folders[1 + r.Below(folders.size() - 1)];
      if (!f.names.insert("acad.exe").second) continue;
      MakeFile(f.path + "/" + name, "MZ");
      ++files;
      break;
    }
  }

  int deepest = 0;
  for (const Folder& f : folders) deepest = std::max(deepest, f.depth);
  std::printf(
      "walk tree %s: %zu folders, %zu files, %zu entries, depth %d, %zu crowded folders,"
      " %zu acad.exe\n",
      root.c_str(), folders.size() - 1, files, folders.size() - 1 + files, deepest, crowded,
      sizeof acad / sizeof *acad);
  return 0;
}

int MakeTextTree(const std::string& root, int megabytes) {
  Random r(19700101u);
  const char* const needle = "QuIlLmArK-NeEdLe";
  const size_t fileSize = 100 * 1024;
  const size_t count = static_cast<size_t>(megabytes) * 1024 * 1024 / fileSize;
  MakeFolders(root);
  size_t holding = 0;
  std::string data;
  for (size_t i = 0; i < count; ++i) {
    const std::string folder = root + "/part" + std::to_string(i / 100);
    if (i % 100 == 0) MakeFolder(folder);
    data.clear();
    while (data.size() < fileSize) {
      // Lines of words, the kind of text a search for a phrase goes through.
      for (size_t w = 0, n = 3 + r.Below(12); w < n; ++w) {
        data += Word(r);
        data += ' ';
      }
      data += "\r\n";
    }
    data.resize(fileSize);
    if (r.Below(20) == 0) {
      data.replace(r.Below(fileSize - 16), 16, needle);
      ++holding;
    }
    MakeFile(folder + "/Doc" + std::to_string(i) + ".txt", data);
  }
  std::printf("text tree %s: %zu files of %zu bytes (%zu MB), %zu hold %s\n", root.c_str(), count,
              fileSize, count * fileSize / (1024 * 1024), holding, needle);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_tree walk ROOT [SCALE] | make_tree text ROOT [MB]\n");
    return 2;
  }
  const std::string kind = argv[1];
  const int number = argc > 3 ? std::atoi(argv[3]) : 0;
  if (kind == "walk") return MakeWalkTree(argv[2], number > 0 ? number : 1);
  if (kind == "text") return MakeTextTree(argv[2], number > 0 ? number : 240);
  std::fprintf(stderr, "unknown kind %s\n", kind.c_str());
  return 2;
}
