#include "platform/sim/Attributes.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace sim {
namespace {

const char kDosAttrib[] = "user.DOSATTRIB";
const int64_t kEpochDifference = 116444736000000000LL;  // 1601 to 1970 in 100 ns

std::map<std::pair<dev_t, ino_t>, FILETIME>& CreationOverrides() {
  static std::map<std::pair<dev_t, ino_t>, FILETIME> overrides;
  return overrides;
}

// Samba's text form, as Wine writes it: "0x20", maybe with a NUL.
bool ReadDosAttrib(const std::string& posix, DWORD* attrs) {
  char text[32];
  const ssize_t n = getxattr(posix.c_str(), kDosAttrib, text, sizeof text - 1);
  if (n < 3) return false;
  text[n] = '\0';
  if (text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text + 2, &end, 16);
  if (end == text + 2) return false;
  *attrs = static_cast<DWORD>(value);
  return true;
}

bool HiddenName(const std::string& name) {
  return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

DWORD Attributes(const std::string& posix, const std::string& name, const struct stat& target,
                 bool link) {
  const bool folder = S_ISDIR(target.st_mode);
  DWORD attrs = 0;
  if (ReadDosAttrib(posix, &attrs)) {
    attrs &= ~static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
  } else {
    attrs = folder ? 0 : FILE_ATTRIBUTE_ARCHIVE;
  }
  if (folder) attrs |= FILE_ATTRIBUTE_DIRECTORY;
  if (folder && link) attrs |= FILE_ATTRIBUTE_REPARSE_POINT;
  // Not writable: no write bit at all (as Wine), or refused to this process.
  if (!folder && ((target.st_mode & 0222) == 0 || access(posix.c_str(), W_OK) != 0))
    attrs |= FILE_ATTRIBUTE_READONLY;
  if (HiddenName(name)) attrs |= FILE_ATTRIBUTE_HIDDEN;
  return attrs;
}

FILETIME CreationTime(const std::string& posix, const struct stat& st) {
  auto it = CreationOverrides().find({st.st_dev, st.st_ino});
  if (it != CreationOverrides().end()) return it->second;
  struct statx sx;
  if (statx(AT_FDCWD, posix.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
    struct timespec ts;
    ts.tv_sec = sx.stx_btime.tv_sec;
    ts.tv_nsec = sx.stx_btime.tv_nsec;
    return ToFileTime(ts);
  }
  return ToFileTime(st.st_ctim);
}

}  // namespace

FILETIME ToFileTime(const struct timespec& ts) {
  const int64_t steps = static_cast<int64_t>(ts.tv_sec) * 10000000LL + ts.tv_nsec / 100 +
                        kEpochDifference;
  const uint64_t u = steps < 0 ? 0 : static_cast<uint64_t>(steps);
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(u & 0xffffffffu);
  ft.dwHighDateTime = static_cast<DWORD>(u >> 32);
  return ft;
}

struct timespec FromFileTime(const FILETIME& ft) {
  const int64_t steps =
      static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime) -
      kEpochDifference;
  struct timespec ts;
  ts.tv_sec = steps / 10000000LL;
  int64_t rest = steps % 10000000LL;
  if (rest < 0) {
    rest += 10000000LL;
    --ts.tv_sec;
  }
  ts.tv_nsec = static_cast<long>(rest * 100);
  return ts;
}

bool DescribeEntry(const std::string& posix, const std::string& name, WIN32_FIND_DATAA* data) {
  struct stat linkInfo;
  struct stat st;
  if (lstat(posix.c_str(), &linkInfo) != 0) return false;
  const bool link = S_ISLNK(linkInfo.st_mode);
  if (stat(posix.c_str(), &st) != 0) return false;  // dangling link
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = Attributes(posix, name, st, link);
  data->ftCreationTime = CreationTime(posix, st);
  data->ftLastAccessTime = ToFileTime(st.st_atim);
  data->ftLastWriteTime = ToFileTime(st.st_mtim);
  if (!S_ISDIR(st.st_mode)) {
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size & 0xffffffffu);
  }
  return true;
}

DWORD EntryAttributes(const std::string& posix, const std::string& name) {
  WIN32_FIND_DATAA data;
  return DescribeEntry(posix, name, &data) ? data.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

void SetCreationOverride(dev_t dev, ino_t ino, const FILETIME& ft) {
  CreationOverrides()[{dev, ino}] = ft;
}

void ResetAttributes() { CreationOverrides().clear(); }

}  // namespace sim
