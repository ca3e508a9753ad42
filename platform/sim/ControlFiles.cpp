// The files part of the control API.
#include "platform/sim/ControlFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sim/Attributes.h"
#include "platform/sim/ControlRegistry.h"
#include "platform/sim/FileOps.h"
#include "platform/sim/HandleTable.h"
#include "platform/sim/PathMap.h"
#include "platform/sim/Win32Files.h"

namespace {

struct ShortWrite {
  std::string pathContains;  // lower case
  DWORD bytes;
};

std::vector<ShortWrite>& ShortWrites() {
  static std::vector<ShortWrite> writes;
  return writes;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// ResolvePath can succeed although the last name is missing, so its exists flag is tested as well.
bool ExistingPosix(const char* winPath, std::string* posix) {
  bool exists = false;
  DWORD error = 0;
  return sim::ResolvePath(winPath, posix, &exists, &error) && exists;
}

}  // namespace

namespace sim {

// Uses up the oldest queued entry whose text occurs in the path, so each entry shortens one write.
// The result never exceeds the request: with 10 queued and 4 wanted it returns 4, and the entry is
// still spent. Without a match the full count comes back.
DWORD TakeShortWrite(const std::string& winPath, DWORD wanted) {
  const std::string lowered = Lower(winPath);
  std::vector<ShortWrite>& writes = ShortWrites();
  for (size_t i = 0; i < writes.size(); ++i) {
    if (lowered.find(writes[i].pathContains) == std::string::npos) continue;
    const DWORD bytes = writes[i].bytes < wanted ? writes[i].bytes : wanted;
    writes.erase(writes.begin() + static_cast<long>(i));
    return bytes;
  }
  return wanted;
}

void ResetShortWrites() { ShortWrites().clear(); }

}  // namespace sim

bool SimSetCurrentDirectory(const char* winPath) { return SetCurrentDirectoryA(winPath) != FALSE; }

// The result lives in one static string, so the returned pointer holds only until the next call;
// copy it to keep it.
const char* SimPosixPath(const char* winPath) {
  static std::string result;
  bool exists = false;
  DWORD error = 0;
  if (!sim::ResolvePath(winPath, &result, &exists, &error)) result.clear();
  return result.c_str();
}

bool SimSetDosAttributes(const char* winPath, DWORD attrs) {
  std::string posix;
  if (!ExistingPosix(winPath, &posix)) return false;
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(attrs));
  // The text is stored without its NUL, which ReadDosAttrib adds itself when reading. Flags of 0
  // let the call create the attribute or replace an existing one.
  return setxattr(posix.c_str(), "user.DOSATTRIB", text, std::strlen(text), 0) == 0;
}

bool SimSetFileTimes(const char* winPath, const FILETIME* creation, const FILETIME* lastAccess,
                     const FILETIME* lastWrite) {
  std::string posix;
  struct stat st;
  if (!ExistingPosix(winPath, &posix) || stat(posix.c_str(), &st) != 0) return false;
  // Keyed by the identity stat gave, the same pair CreationTime looks up when the entry is listed.
  if (creation) sim::SetCreationOverride(st.st_dev, st.st_ino, *creation);
  struct timespec times[2];
  // UTIME_OMIT tells utimensat to leave that time alone and ignore tv_sec; a time the caller
  // passed replaces the whole entry below.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_nsec = UTIME_OMIT;
  if (lastAccess) times[0] = sim::FromFileTime(*lastAccess);
  if (lastWrite) times[1] = sim::FromFileTime(*lastWrite);
  return utimensat(AT_FDCWD, posix.c_str(), times, 0) == 0;
}

void SimShortWrite(const char* pathContains, DWORD bytes) {
  ShortWrites().push_back(ShortWrite{Lower(pathContains ? pathContains : ""), bytes});
}

int SimOpenFileHandles() { return sim::FileHandleCount(); }
int SimOpenFindHandles() { return sim::ListingCount(); }
int SimOpenHandleCount() {
  return SimOpenFileHandles() + SimOpenFindHandles() + SimOpenRegistryKeys();
}
