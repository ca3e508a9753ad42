/*
 * Builds Win32 find data for a POSIX entry from its stat result and its DOS extended attribute.
 * DescribeEntryAt does the work; DescribeEntry calls it with no open folder, and EntryAttributes
 * keeps just the attributes of that result. Creation times come from a process-wide override map,
 * with the inode's change time as fallback, so overrides last until ResetAttributes.
 */
#include "platform/sim/Attributes.h"

#include <fcntl.h>
#include <sys/xattr.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "platform/sim/Volumes.h"

namespace sim {
namespace {

const char kDosAttrib[] = "user.DOSATTRIB";
const int64_t kEpochDifference = 116444736000000000LL;  // 1601 to 1970 in 100 ns

// Device and inode form the key together, since inode numbers repeat across file systems; a file
// renamed within its file system keeps its override.
std::map<std::pair<dev_t, ino_t>, FILETIME>& CreationOverrides() {
  static std::map<std::pair<dev_t, ino_t>, FILETIME> overrides;
  return overrides;
}

// Samba's text form, as Wine writes it: "0x20".
bool ReadDosAttrib(const std::string& posix, DWORD* attrs) {
  char text[32];
  // getxattr adds no terminator, so one byte stays free for the NUL. A value longer than 31 bytes
  // makes the call fail and counts as no attribute.
  const ssize_t n = getxattr(posix.c_str(), kDosAttrib, text, sizeof text - 1);
  if (n < 0) return false;
  text[n] = '\0';
  *attrs = static_cast<DWORD>(std::strtoul(text, nullptr, 16));
  return true;
}

bool HiddenName(const std::string& name) {
  return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

DWORD Attributes(const std::string& posix, const std::string& name, const struct stat& target,
                 bool link) {
  const bool folder = S_ISDIR(target.st_mode);
  DWORD attrs = 0;
  if (!ReadDosAttrib(posix, &attrs)) attrs = folder ? 0 : FILE_ATTRIBUTE_ARCHIVE;
  if (folder) attrs |= FILE_ATTRIBUTE_DIRECTORY;
  if (folder && (link || IsMountedFolder(posix))) attrs |= FILE_ATTRIBUTE_REPARSE_POINT;
  // Without a write bit, as Wine keeps the attribute.
  if (!folder && (target.st_mode & 0222) == 0) attrs |= FILE_ATTRIBUTE_READONLY;
  if (HiddenName(name)) attrs |= FILE_ATTRIBUTE_HIDDEN;
  // As Windows reports a file that has none of the others.
  return attrs ? attrs : FILE_ATTRIBUTE_NORMAL;
}

FILETIME CreationTime(const struct stat& st) {
  auto it = CreationOverrides().find({st.st_dev, st.st_ino});
  return it != CreationOverrides().end() ? it->second : ToFileTime(st.st_ctim);
}

}  // namespace

FILETIME ToFileTime(const struct timespec& ts) {
  // Digits below 100 ns are dropped: 1 s and 250 ns after 1970 gives 10000000 + 2 steps plus the
  // epoch difference.
  const uint64_t u = static_cast<uint64_t>(static_cast<int64_t>(ts.tv_sec) * 10000000LL +
                                           ts.tv_nsec / 100 + kEpochDifference);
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
  // The remainder is taken before the multiplication: 15000000 steps after 1970 give 1 s and
  // 5000000 * 100 = 500000000 ns.
  ts.tv_nsec = static_cast<long>(steps % 10000000LL * 100);
  return ts;
}

bool DescribeEntryAt(int folderFd, const char* path, const std::string& posix,
                     const std::string& name, WIN32_FIND_DATAA* data) {
  // One call for the entry itself; a second only for a link.
  struct stat st;
  if (fstatat(folderFd, path, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  const bool link = S_ISLNK(st.st_mode);
  // This overwrites st with the target's data, so the link flag has to be taken first; type, size
  // and times below are then the target's.
  if (link && fstatat(folderFd, path, &st, 0) != 0) return false;  // dangling link
  // Clearing everything leaves a folder's size at zero and the name empty, so a caller must fill
  // in the name afterwards.
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = Attributes(posix, name, st, link);
  data->ftCreationTime = CreationTime(st);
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
