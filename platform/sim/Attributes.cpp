#include "platform/sim/Attributes.h"

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "platform/sim/Volumes.h"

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

DWORD Attributes(int folderFd, const char* path, const std::string& posix, const std::string& name,
                 const struct stat& target, bool link) {
  const bool folder = S_ISDIR(target.st_mode);
  DWORD attrs = 0;
  if (ReadDosAttrib(posix, &attrs)) {
    attrs &= ~static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                                 FILE_ATTRIBUTE_NORMAL);
  } else {
    attrs = folder ? 0 : FILE_ATTRIBUTE_ARCHIVE;
  }
  if (folder) attrs |= FILE_ATTRIBUTE_DIRECTORY;
  if (folder && (link || IsMountedFolder(posix))) attrs |= FILE_ATTRIBUTE_REPARSE_POINT;
  // Not writable: no write bit at all (as Wine), or refused to this process.
  if (!folder && ((target.st_mode & 0222) == 0 || faccessat(folderFd, path, W_OK, 0) != 0))
    attrs |= FILE_ATTRIBUTE_READONLY;
  if (HiddenName(name)) attrs |= FILE_ATTRIBUTE_HIDDEN;
  // As Windows reports a file that has none of the others.
  return attrs ? attrs : FILE_ATTRIBUTE_NORMAL;
}

// statx's fields in the shape of stat's, for the few the entry needs.
void FromStatx(const struct statx& sx, struct stat* st) {
  std::memset(st, 0, sizeof *st);
  st->st_mode = sx.stx_mode;
  st->st_dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  st->st_ino = static_cast<ino_t>(sx.stx_ino);
  st->st_size = static_cast<off_t>(sx.stx_size);
  st->st_atim.tv_sec = sx.stx_atime.tv_sec;
  st->st_atim.tv_nsec = sx.stx_atime.tv_nsec;
  st->st_mtim.tv_sec = sx.stx_mtime.tv_sec;
  st->st_mtim.tv_nsec = sx.stx_mtime.tv_nsec;
  st->st_ctim.tv_sec = sx.stx_ctime.tv_sec;
  st->st_ctim.tv_nsec = sx.stx_ctime.tv_nsec;
}

FILETIME CreationTime(const struct statx& sx, const struct stat& st) {
  auto it = CreationOverrides().find({st.st_dev, st.st_ino});
  if (it != CreationOverrides().end()) return it->second;
  if (sx.stx_mask & STATX_BTIME) {
    struct timespec ts;
    ts.tv_sec = sx.stx_btime.tv_sec;
    ts.tv_nsec = sx.stx_btime.tv_nsec;
    return ToFileTime(ts);
  }
  return ToFileTime(st.st_ctim);
}

}  // namespace

FILETIME ToFileTime(const struct timespec& ts) {
  const int64_t steps =
      static_cast<int64_t>(ts.tv_sec) * 10000000LL + ts.tv_nsec / 100 + kEpochDifference;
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

bool DescribeEntryAt(int folderFd, const char* path, const std::string& posix,
                     const std::string& name, WIN32_FIND_DATAA* data) {
  // One call for the entry itself and its birth time; a second only for a link.
  const unsigned want = STATX_BASIC_STATS | STATX_BTIME;
  struct statx sx;
  if (statx(folderFd, path, AT_SYMLINK_NOFOLLOW, want, &sx) != 0) return false;
  const bool link = S_ISLNK(sx.stx_mode);
  if (link && statx(folderFd, path, 0, want, &sx) != 0) return false;  // dangling link
  struct stat st;
  FromStatx(sx, &st);
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = Attributes(folderFd, path, posix, name, st, link);
  data->ftCreationTime = CreationTime(sx, st);
  data->ftLastAccessTime = ToFileTime(st.st_atim);
  data->ftLastWriteTime = ToFileTime(st.st_mtim);
  if (!S_ISDIR(st.st_mode)) {
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size & 0xffffffffu);
  }
  return true;
}

bool DescribeEntry(const std::string& posix, const std::string& name, WIN32_FIND_DATAA* data) {
  return DescribeEntryAt(AT_FDCWD, posix.c_str(), posix, name, data);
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
