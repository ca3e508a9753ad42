#include "platform/sim/PathMap.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/sim/ControlFiles.h"

namespace sim {
namespace {

struct PathState {
  bool mapped = false;  // false: take QUILLMARK_DRIVE_C on first use
  std::string root;
  std::string current = "C:\\";
};

PathState& State() {
  static PathState state;
  return state;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Appends the names of `text` to `names`, resolving "." and "..".
void AddNames(const std::string& text, std::vector<std::string>* names) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSeparator(text[i])) ++i;
    size_t j = i;
    while (j < text.size() && !IsSeparator(text[j])) ++j;
    if (j == i) break;
    const std::string name = text.substr(i, j - i);
    i = j;
    if (name == ".") continue;
    if (name == "..") {
      // The root's parent is the root, so nothing above C:\ is reached.
      if (!names->empty()) names->pop_back();
      continue;
    }
    names->push_back(name);
  }
}

}  // namespace

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string WinPath::Text() const {
  std::string text = "C:";
  for (const std::string& n : names) text += "\\" + n;
  if (names.empty() || trailingSeparator) text += "\\";
  return text;
}

const std::string& DriveRoot() {
  PathState& s = State();
  if (!s.mapped) {
    s.mapped = true;
    const char* env = std::getenv("QUILLMARK_DRIVE_C");
    s.root = env ? env : "";
  }
  return s.root;
}

const std::string& CurrentDirectory() { return State().current; }

void SetCurrentDirectoryText(const std::string& winPath) { State().current = winPath; }

bool ParseWinPath(const char* path, WinPath* out, DWORD* error) {
  *out = WinPath();
  if (!path || !*path) {
    *error = ERROR_PATH_NOT_FOUND;
    return false;
  }
  const std::string text(path);
  // The ANSI calls take names of at most MAX_PATH characters, as written.
  if (text.size() > MAX_PATH) {
    *error = ERROR_FILENAME_EXCED_RANGE;
    return false;
  }
  std::string rest;
  if (text.size() >= 2 && text[1] == ':') {
    if (Lower(text[0]) != 'c') {
      *error = ERROR_PATH_NOT_FOUND;
      return false;
    }
    rest = text.substr(2);
    if (rest.empty() || !IsSeparator(rest[0])) {
      // "C:name" is relative to the current directory of drive C:.
      AddNames(CurrentDirectory().substr(2), &out->names);
    }
  } else if (IsSeparator(text[0])) {
    if (text.size() >= 2 && IsSeparator(text[1])) {
      *error = ERROR_BAD_PATHNAME;  // UNC and device paths: no network here
      return false;
    }
    rest = text;  // root of the current drive, which is C:
  } else {
    AddNames(CurrentDirectory().substr(2), &out->names);
    rest = text;
  }
  AddNames(rest, &out->names);
  out->trailingSeparator = !rest.empty() && IsSeparator(rest.back()) && !out->names.empty();
  return true;
}

bool MapToPosix(const WinPath& path, std::string* posix, bool* exists, DWORD* error) {
  const std::string& root = DriveRoot();
  if (root.empty()) {
    *error = ERROR_PATH_NOT_FOUND;
    return false;
  }
  std::string result = root;
  *exists = true;
  // Names written as they are stored need one call: when the whole path is
  // there, every folder on the way is one (or a link to one).
  for (const std::string& name : path.names) result += "/" + name;
  struct stat whole;
  if (path.names.empty() || lstat(result.c_str(), &whole) == 0) {
    *posix = result;
    return true;
  }
  result = root;
  for (size_t i = 0; i < path.names.size(); ++i) {
    const std::string& name = path.names[i];
    const bool last = i + 1 == path.names.size();
    struct stat st;
    std::string candidate = result + "/" + name;
    bool found = lstat(candidate.c_str(), &st) == 0;
    if (!found) {
      if (DIR* dir = opendir(result.c_str())) {
        while (dirent* e = readdir(dir)) {
          if (EqualNoCase(e->d_name, name)) {
            candidate = result + "/" + e->d_name;
            found = true;
            break;
          }
        }
        closedir(dir);
      }
    }
    if (!found) {
      if (!last) {
        *error = ERROR_PATH_NOT_FOUND;
        return false;
      }
      *exists = false;
    }
    result = candidate;
  }
  *posix = result;
  return true;
}

bool ResolvePath(const char* path, std::string* posix, bool* exists, DWORD* error) {
  WinPath win;
  return ParseWinPath(path, &win, error) && MapToPosix(win, posix, exists, error);
}

void ResetPaths() { State() = PathState(); }

}  // namespace sim

void SimMapDriveC(const char* posixFolder) {
  sim::State().mapped = true;
  sim::State().root = posixFolder ? posixFolder : "";
  sim::State().current = "C:\\";
}

const char* SimDriveCFolder() { return sim::DriveRoot().c_str(); }
