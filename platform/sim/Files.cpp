// CreateFileA and the calls on its handles, over POSIX file descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

const uint64_t kRootIndex = (uint64_t{5} << 48) | 5;

std::string BaseName(const std::string& posix) {
  const size_t slash = posix.rfind('/');
  return slash == std::string::npos ? posix : posix.substr(slash + 1);
}

}  // namespace

namespace sim {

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

  const bool wantsWrite = sim::WantsWrite(dwDesiredAccess);
  struct stat st;
  if (exists && stat(posix.c_str(), &st) != 0) exists = false;  // dangling link
  bool created = false;
  if (exists) {
    if (dwCreationDisposition == CREATE_NEW) return FailHandle(ERROR_FILE_EXISTS);
    if (S_ISDIR(st.st_mode)) {
      // Only backup semantics opens a folder.
      if (!(dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS))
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
    created = true;
  }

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
  const int fd = open(posix.c_str(), flags, 0666);
  if (fd < 0) return FailHandle(ERROR_ACCESS_DENIED);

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
  *lpNumberOfBytesRead = 0;
  if (SimFaultHit("ReadFile", file ? file->winPath.c_str() : nullptr)) return FALSE;
  if (!file) return Fail(ERROR_INVALID_HANDLE);
  if (!sim::WantsRead(file->access)) return Fail(ERROR_ACCESS_DENIED);
  // A disk file gives all that is asked up to its end in one read.
  const ssize_t n = read(file->fd, lpBuffer, nNumberOfBytesToRead);
  if (n < 0) return Fail(ERROR_READ_FAULT);
  *lpNumberOfBytesRead = static_cast<DWORD>(n);
  return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED) {
  sim::OpenFile* file = sim::FindFileHandle(hFile);
  *lpNumberOfBytesWritten = 0;
  if (SimFaultHit("WriteFile", file ? file->winPath.c_str() : nullptr)) return FALSE;
  if (!file) return Fail(ERROR_INVALID_HANDLE);
  if (file->folder || !sim::WantsWrite(file->access)) return Fail(ERROR_ACCESS_DENIED);
  const DWORD wanted = sim::TakeShortWrite(file->winPath, nNumberOfBytesToWrite);
  const ssize_t n = write(file->fd, lpBuffer, wanted);
  if (n < 0) return Fail(ERROR_WRITE_FAULT);
  *lpNumberOfBytesWritten = static_cast<DWORD>(n);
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
  const off_t at = lseek(file->fd, 0, SEEK_CUR);
  if (at < 0 || ftruncate(file->fd, at) != 0) return Fail(ERROR_ACCESS_DENIED);
  return TRUE;
}

BOOL GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION info) {
  sim::OpenFile* file = sim::FindFileHandle(hFile);
  if (SimFaultHit("GetFileInformationByHandle", file ? file->winPath.c_str() : nullptr))
    return FALSE;
  if (!file) return Fail(ERROR_INVALID_HANDLE);
  struct stat st;
  if (fstat(file->fd, &st) != 0) return Fail(ERROR_ACCESS_DENIED);
  // The identity the walk asks for; of the rest only what a folder is.
  std::memset(info, 0, sizeof *info);
  info->dwFileAttributes = file->folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  const sim::VolumePlace place = sim::PlaceOf(file->posixPath, st.st_dev);
  info->dwVolumeSerialNumber = place.serial;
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
