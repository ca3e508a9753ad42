// CreateFileA and the calls on its handles, over POSIX file descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/sim/Attributes.h"
#include "platform/sim/Faults.h"
#include "platform/sim/FileOps.h"
#include "platform/sim/HandleTable.h"
#include "platform/sim/PathMap.h"
#include "platform/sim/Sharing.h"
#include "platform/sim/SimParts.h"
#include "platform/sim/Volumes.h"

namespace {

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

HANDLE FailHandle(DWORD error) {
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

bool HasInvalidNameChar(const std::string& posix) {
  const size_t slash = posix.rfind('/');
  const std::string name = slash == std::string::npos ? posix : posix.substr(slash + 1);
  return name.find_first_of("<>:\"|?*") != std::string::npos;
}

const uint64_t kRootIndex = (uint64_t{5} << 48) | 5;

std::string BaseName(const std::string& posix) {
  const size_t slash = posix.rfind('/');
  return slash == std::string::npos ? posix : posix.substr(slash + 1);
}

}  // namespace

namespace sim {

DWORD ErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return ERROR_PATH_NOT_FOUND;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOSPC:
      return ERROR_DISK_FULL;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

bool IsReadOnly(const std::string& posix) {
  const DWORD attrs = EntryAttributes(posix, BaseName(posix));
  return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY);
}

}  // namespace sim

HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES, DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes,
                   HANDLE) {
  if (SimFaultHit("CreateFileA", lpFileName)) return INVALID_HANDLE_VALUE;
  std::string posix;
  bool exists = false;
  DWORD error = 0;
  if (!sim::ResolvePath(lpFileName, &posix, &exists, &error)) return FailHandle(error);
  if (dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING)
    return FailHandle(ERROR_INVALID_PARAMETER);

  const bool wantsWrite = sim::WantsWrite(dwDesiredAccess);
  struct stat st;
  if (exists && stat(posix.c_str(), &st) != 0) exists = false;  // dangling link
  bool created = false;
  if (exists) {
    if (dwCreationDisposition == CREATE_NEW) return FailHandle(ERROR_FILE_EXISTS);
    if (S_ISDIR(st.st_mode)) {
      // A folder opens only for its identity, as with backup semantics.
      if (!(dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS) || wantsWrite)
        return FailHandle(ERROR_ACCESS_DENIED);
    } else if ((wantsWrite || dwCreationDisposition == CREATE_ALWAYS ||
                dwCreationDisposition == TRUNCATE_EXISTING) &&
               sim::IsReadOnly(posix)) {
      return FailHandle(ERROR_ACCESS_DENIED);
    }
    if (!sim::MayShareWith(st.st_dev, st.st_ino, dwDesiredAccess, dwShareMode))
      return FailHandle(ERROR_SHARING_VIOLATION);
  } else {
    if (dwCreationDisposition == OPEN_EXISTING || dwCreationDisposition == TRUNCATE_EXISTING)
      return FailHandle(ERROR_FILE_NOT_FOUND);
    if (HasInvalidNameChar(posix)) return FailHandle(ERROR_INVALID_NAME);
    created = true;
  }
  if (dwCreationDisposition == TRUNCATE_EXISTING && !wantsWrite)
    return FailHandle(ERROR_INVALID_PARAMETER);

  int flags = O_CLOEXEC;
  const bool wantsRead = sim::WantsRead(dwDesiredAccess);
  if (exists && S_ISDIR(st.st_mode))
    flags |= O_RDONLY | O_DIRECTORY;
  else if (wantsWrite)
    flags |= wantsRead ? O_RDWR : O_WRONLY;
  else
    flags |= O_RDONLY;
  if (created) flags |= O_CREAT | O_EXCL;
  const bool truncate = exists && (dwCreationDisposition == CREATE_ALWAYS ||
                                   dwCreationDisposition == TRUNCATE_EXISTING);
  if (truncate) flags |= O_TRUNC;
  const mode_t mode = (dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  const int fd = open(posix.c_str(), flags, mode);
  if (fd < 0) return FailHandle(sim::ErrorFromErrno(errno));
  // A file made anew has the archive attribute only.
  if (truncate) fremovexattr(fd, "user.DOSATTRIB");

  struct stat opened;
  fstat(fd, &opened);
  std::unique_ptr<sim::OpenFile> file(new sim::OpenFile);
  file->fd = fd;
  file->winPath = lpFileName;
  file->posixPath = posix;
  file->access = dwDesiredAccess;
  file->share = dwShareMode;
  file->dev = opened.st_dev;
  file->ino = opened.st_ino;
  file->folder = S_ISDIR(opened.st_mode);
  file->regular = S_ISREG(opened.st_mode);
  // As Windows: opening an existing file with OPEN_ALWAYS or CREATE_ALWAYS
  // leaves ERROR_ALREADY_EXISTS behind on success.
  const bool reportExisting =
      exists && (dwCreationDisposition == OPEN_ALWAYS || dwCreationDisposition == CREATE_ALWAYS);
  SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return sim::AddFile(std::move(file));
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED) {
  sim::OpenFile* file = sim::FindFileHandle(hFile);
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  if (SimFaultHit("ReadFile", file ? file->winPath.c_str() : nullptr)) return FALSE;
  if (!file) return Fail(ERROR_INVALID_HANDLE);
  if (!lpNumberOfBytesRead || (!lpBuffer && nNumberOfBytesToRead))
    return Fail(ERROR_INVALID_PARAMETER);
  if (file->folder) return Fail(ERROR_INVALID_FUNCTION);
  if (!sim::WantsRead(file->access)) return Fail(ERROR_ACCESS_DENIED);
  DWORD done = 0;
  char* out = static_cast<char*>(lpBuffer);
  while (done < nNumberOfBytesToRead) {
    const ssize_t n = read(file->fd, out + done, nNumberOfBytesToRead - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      *lpNumberOfBytesRead = done;
      return Fail(ERROR_READ_FAULT);
    }
    if (n == 0) break;
    done += static_cast<DWORD>(n);
    if (file->regular && done < nNumberOfBytesToRead) break;  // the end: asking again gives 0
  }
  *lpNumberOfBytesRead = done;
  return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED) {
  sim::OpenFile* file = sim::FindFileHandle(hFile);
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
  if (SimFaultHit("WriteFile", file ? file->winPath.c_str() : nullptr)) return FALSE;
  if (!file) return Fail(ERROR_INVALID_HANDLE);
  if (!lpNumberOfBytesWritten || (!lpBuffer && nNumberOfBytesToWrite))
    return Fail(ERROR_INVALID_PARAMETER);
  if (file->folder || !sim::WantsWrite(file->access)) return Fail(ERROR_ACCESS_DENIED);
  const DWORD wanted = sim::TakeShortWrite(file->winPath, nNumberOfBytesToWrite);
  DWORD done = 0;
  const char* in = static_cast<const char*>(lpBuffer);
  while (done < wanted) {
    const ssize_t n = write(file->fd, in + done, wanted - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      *lpNumberOfBytesWritten = done;
      return Fail(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
    }
    done += static_cast<DWORD>(n);
  }
  *lpNumberOfBytesWritten = done;
  return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh,
                     DWORD dwMoveMethod) {
  sim::OpenFile* file = sim::FindFileHandle(hFile);
  if (SimFaultHit("SetFilePointer", file ? file->winPath.c_str() : nullptr))
    return INVALID_SET_FILE_POINTER;
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  // Without a high part the distance is a signed 32-bit number.
  int64_t distance = lDistanceToMove;
  if (lpDistanceToMoveHigh)
    distance = static_cast<int64_t>(
        (static_cast<uint64_t>(static_cast<uint32_t>(*lpDistanceToMoveHigh)) << 32) |
        static_cast<uint32_t>(lDistanceToMove));
  int whence;
  switch (dwMoveMethod) {
    case FILE_BEGIN:
      whence = SEEK_SET;
      break;
    case FILE_CURRENT:
      whence = SEEK_CUR;
      break;
    case FILE_END:
      whence = SEEK_END;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_SET_FILE_POINTER;
  }
  // The base is read without moving, so a failed move leaves the position.
  off_t base = 0;
  if (whence == SEEK_CUR) {
    base = lseek(file->fd, 0, SEEK_CUR);
  } else if (whence == SEEK_END) {
    struct stat st;
    base = fstat(file->fd, &st) == 0 ? st.st_size : -1;
  }
  if (base < 0 || base + distance < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  const off_t result = lseek(file->fd, base + distance, SEEK_SET);
  if (result < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  const uint64_t pos = static_cast<uint64_t>(result);
  if (lpDistanceToMoveHigh) *lpDistanceToMoveHigh = static_cast<LONG>(pos >> 32);
  SetLastError(ERROR_SUCCESS);  // the low part may itself be 0xFFFFFFFF
  return static_cast<DWORD>(pos & 0xffffffffu);
}

// The file ends at the current position: cut there, or grown with zeros.
BOOL SetEndOfFile(HANDLE hFile) {
  sim::OpenFile* file = sim::FindFileHandle(hFile);
  if (SimFaultHit("SetEndOfFile", file ? file->winPath.c_str() : nullptr)) return FALSE;
  if (!file) return Fail(ERROR_INVALID_HANDLE);
  if (file->folder || !sim::WantsWrite(file->access)) return Fail(ERROR_ACCESS_DENIED);
  const off_t at = lseek(file->fd, 0, SEEK_CUR);
  if (at < 0 || ftruncate(file->fd, at) != 0) return Fail(sim::ErrorFromErrno(errno));
  return TRUE;
}

BOOL GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION info) {
  sim::OpenFile* file = sim::FindFileHandle(hFile);
  if (SimFaultHit("GetFileInformationByHandle", file ? file->winPath.c_str() : nullptr))
    return FALSE;
  if (!file) return Fail(ERROR_INVALID_HANDLE);
  if (!info) return Fail(ERROR_INVALID_PARAMETER);
  struct stat st;
  if (fstat(file->fd, &st) != 0) return Fail(ERROR_ACCESS_DENIED);
  WIN32_FIND_DATAA data;
  if (!sim::DescribeEntry(file->posixPath, BaseName(file->posixPath), &data)) {
    std::memset(&data, 0, sizeof data);
    data.dwFileAttributes = file->folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  }
  std::memset(info, 0, sizeof *info);
  info->dwFileAttributes = data.dwFileAttributes;
  info->ftCreationTime = data.ftCreationTime;
  info->ftLastAccessTime = sim::ToFileTime(st.st_atim);
  info->ftLastWriteTime = sim::ToFileTime(st.st_mtim);
  const sim::VolumePlace place = sim::PlaceOf(file->posixPath, st.st_dev);
  info->dwVolumeSerialNumber = place.serial;
  const uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  info->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  info->nFileSizeLow = static_cast<DWORD>(size & 0xffffffffu);
  info->nNumberOfLinks = static_cast<DWORD>(st.st_nlink);
  // As NTFS gives it: the entry's number below, a sequence number in the top
  // 16 bits (1 here), so the high word is never 0 as it is for ext4's inodes.
  // A volume's root folder is entry 5, sequence 5, on every volume.
  const uint64_t index =
      place.root ? kRootIndex : static_cast<uint64_t>(st.st_ino) | (uint64_t{1} << 48);
  info->nFileIndexHigh = static_cast<DWORD>(index >> 32);
  info->nFileIndexLow = static_cast<DWORD>(index & 0xffffffffu);
  return TRUE;
}

BOOL CloseHandle(HANDLE hObject) {
  std::unique_ptr<sim::OpenFile> file = sim::TakeFile(hObject);
  if (file && file->fd >= 0) close(file->fd);
  // An injected failure still closes: the caller cannot retry a close.
  if (SimFaultHit("CloseHandle", file ? file->winPath.c_str() : nullptr)) return FALSE;
  // Find handles are not kernel objects: CloseHandle refuses them too.
  if (!file) return Fail(ERROR_INVALID_HANDLE);
  return TRUE;
}

void SimResetFiles() {
  sim::ResetHandles();
  sim::ResetPaths();
  sim::ResetAttributes();
  sim::ResetShortWrites();
  sim::ResetVolumes();
}
