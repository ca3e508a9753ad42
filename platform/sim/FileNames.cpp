// The file calls that work on names rather than handles: copying,
// attributes, folders, the current directory and full path names.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/sim/Attributes.h"
#include "platform/sim/Faults.h"
#include "platform/sim/FileOps.h"
#include "platform/sim/PathMap.h"
#include "platform/sim/Sharing.h"

namespace {

// CopyContents carries this attribute over as raw bytes; SetFileAttributesA writes it as hex text.
const char kDosAttrib[] = "user.DOSATTRIB";

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// The part after the last slash: "/a/b.txt" gives "b.txt", and a name without a slash comes back
// whole.
std::string BaseName(const std::string& posix) {
  const size_t slash = posix.rfind('/');
  return slash == std::string::npos ? posix : posix.substr(slash + 1);
}

// Copies the bytes, the times, the write bits of a new file and the DOS
// attributes of src, as CopyFileA copies the attributes.
DWORD CopyContents(const std::string& src, const struct stat& srcInfo, const std::string& dst) {
  const int in = open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return ERROR_ACCESS_DENIED;
  // O_TRUNC empties an existing target at once, so src and dst must not be the same file;
  // CopyResult checks that beforehand. The mode counts only when the file is created, and the
  // umask narrows it.
  const int out =
      open(dst.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, srcInfo.st_mode & 0777);
  if (out < 0) {
    close(in);
    return ERROR_ACCESS_DENIED;
  }
  DWORD error = ERROR_SUCCESS;
  char buffer[65536];
  ssize_t n;
  // A read of 0 bytes is the end of the file and leaves ERROR_SUCCESS. An error code set in the
  // body stops the loop before the next read, and a write that takes fewer bytes than it was given
  // counts as a fault.
  while (error == ERROR_SUCCESS && (n = read(in, buffer, sizeof buffer)) != 0) {
    if (n < 0)
      error = ERROR_READ_FAULT;
    else if (write(out, buffer, static_cast<size_t>(n)) != n)
      error = ERROR_WRITE_FAULT;
  }
  char attrs[64];
  const ssize_t len = fgetxattr(in, kDosAttrib, attrs, sizeof attrs);
  // The value is passed on without being parsed. A negative length, as for a source without the
  // attribute, skips the step.
  if (len >= 0) fsetxattr(out, kDosAttrib, attrs, static_cast<size_t>(len), 0);
  // The times are set after the last write, since writing would move the modification time again.
  const struct timespec times[2] = {srcInfo.st_atim, srcInfo.st_mtim};
  futimens(out, times);
  close(in);
  close(out);
  return error;
}

// Returns the error code and leaves setting it to CopyFileA. The source is checked before the
// target, so a missing source is reported even if the target would be refused too, and no byte is
// written until every check has passed.
DWORD CopyResult(LPCSTR from, LPCSTR to, BOOL failIfExists) {
  std::string src, dst;
  bool srcExists = false, dstExists = false;
  DWORD error = 0;
  if (!sim::ResolvePath(from, &src, &srcExists, &error)) return error;
  struct stat srcInfo;
  if (!srcExists || stat(src.c_str(), &srcInfo) != 0) return ERROR_FILE_NOT_FOUND;
  if (S_ISDIR(srcInfo.st_mode)) return ERROR_ACCESS_DENIED;
  // The source is read with FILE_SHARE_READ | FILE_SHARE_WRITE.
  if (!sim::MayShareWith(srcInfo.st_dev, srcInfo.st_ino, GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE))
    return ERROR_SHARING_VIOLATION;
  if (!sim::ResolvePath(to, &dst, &dstExists, &error)) return error;
  struct stat dstInfo;
  if (dstExists && stat(dst.c_str(), &dstInfo) == 0) {
    if (failIfExists) return ERROR_FILE_EXISTS;
    if (S_ISDIR(dstInfo.st_mode)) return ERROR_ACCESS_DENIED;
    // Device and inode are compared rather than names, so two spellings of a path or a hard link
    // are still recognised as one file.
    if (dstInfo.st_dev == srcInfo.st_dev && dstInfo.st_ino == srcInfo.st_ino)
      return ERROR_SHARING_VIOLATION;  // the source is open while the target is written
    if (sim::IsReadOnly(dst)) return ERROR_ACCESS_DENIED;
    // The target is written without sharing.
    if (!sim::MayShareWith(dstInfo.st_dev, dstInfo.st_ino, GENERIC_WRITE, 0))
      return ERROR_SHARING_VIOLATION;
  }
  return CopyContents(src, srcInfo, dst);
}

}  // namespace

BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
  // Joining both names, as in "a.txt -> b.txt", lets an injected fault be aimed at the source, the
  // target or the pair.
  const std::string subject = std::string(lpExistingFileName ? lpExistingFileName : "") + " -> " +
                              (lpNewFileName ? lpNewFileName : "");
  // Asked before any path is resolved, so an injected failure leaves the disk untouched.
  if (SimFaultHit("CopyFileA", subject.c_str())) return FALSE;
  const DWORD error = CopyResult(lpExistingFileName, lpNewFileName, bFailIfExists);
  if (error != ERROR_SUCCESS) return Fail(error);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR lpFileName) {
  if (SimFaultHit("GetFileAttributesA", lpFileName)) return INVALID_FILE_ATTRIBUTES;
  std::string posix;
  bool exists = false;
  DWORD error = 0;
  if (!sim::ResolvePath(lpFileName, &posix, &exists, &error)) {
    SetLastError(error);
    return INVALID_FILE_ATTRIBUTES;
  }
  const DWORD attrs =
      exists ? sim::EntryAttributes(posix, BaseName(posix)) : INVALID_FILE_ATTRIBUTES;
  // A name that does not exist and an entry whose attributes cannot be told both end up here with
  // the same error.
  if (attrs == INVALID_FILE_ATTRIBUTES) SetLastError(ERROR_FILE_NOT_FOUND);
  return attrs;
}

BOOL SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes) {
  if (SimFaultHit("SetFileAttributesA", lpFileName)) return FALSE;
  std::string posix;
  bool exists = false;
  DWORD error = 0;
  if (!sim::ResolvePath(lpFileName, &posix, &exists, &error)) return Fail(error);
  struct stat st;
  if (!exists || stat(posix.c_str(), &st) != 0) return Fail(ERROR_FILE_NOT_FOUND);
  // READONLY lives in the write bits, the rest in the DOS attribute.
  const mode_t mode =
      (dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? (st.st_mode & 07555) : (st.st_mode | S_IWUSR);
  // The mask 07555 clears all three write bits, so 0644 becomes 0444. Without READONLY only the
  // owner's bit is added, so 0444 becomes 0644 again.
  if (chmod(posix.c_str(), mode) != 0) return Fail(ERROR_ACCESS_DENIED);
  // Other bits, such as FILE_ATTRIBUTE_NORMAL, are dropped without an error. HIDDEN with ARCHIVE,
  // 0x2 | 0x20, is stored as the text "0x22".
  const DWORD kept =
      dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(kept));
  if (setxattr(posix.c_str(), kDosAttrib, text, std::strlen(text), 0) != 0)
    return Fail(ERROR_ACCESS_DENIED);
  return TRUE;
}

DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
  if (SimFaultHit("GetCurrentDirectoryA", nullptr)) return 0;
  const std::string& current = sim::CurrentDirectory();
  const DWORD length = static_cast<DWORD>(current.size());
  // For a directory of 6 characters a buffer of 7 is filled and 6 returned; a buffer of 6 is left
  // alone and 7 returned. A result larger than nBufferLength therefore means that nothing was
  // copied, and a null buffer is fine with length 0.
  if (nBufferLength <= length) return length + 1;  // the size needed, NUL included
  std::memcpy(lpBuffer, current.c_str(), length + 1);
  return length;
}

BOOL SetCurrentDirectoryA(LPCSTR lpPathName) {
  if (SimFaultHit("SetCurrentDirectoryA", lpPathName)) return FALSE;
  sim::WinPath win;
  std::string posix;
  bool exists = false;
  DWORD error = 0;
  // Parsing and mapping are separate steps here because both forms are needed: the POSIX path to
  // check that the folder exists, the Windows path to remember as the current directory.
  if (!sim::ParseWinPath(lpPathName, &win, &error) ||
      !sim::MapToPosix(win, &posix, &exists, &error))
    return Fail(error);
  struct stat st;
  if (!exists || stat(posix.c_str(), &st) != 0) return Fail(ERROR_FILE_NOT_FOUND);
  if (!S_ISDIR(st.st_mode)) return Fail(ERROR_DIRECTORY);
  // Cleared so that the remembered text does not depend on whether the caller ended the path with
  // a separator.
  win.trailingSeparator = false;
  sim::SetCurrentDirectoryText(win.Text());
  return TRUE;
}

// Works on the parsed text and looks nothing up on disk here, so the named file need not exist.
DWORD GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
  if (SimFaultHit("GetFullPathNameA", lpFileName)) return 0;
  sim::WinPath win;
  DWORD error = 0;
  if (!sim::ParseWinPath(lpFileName, &win, &error)) {
    SetLastError(error);
    return 0;
  }
  const std::string full = win.Text();
  const DWORD length = static_cast<DWORD>(full.size());
  // The same size rule as in GetCurrentDirectoryA, with a null buffer also asking for the size.
  // lpFilePart is not written on this path.
  if (!lpBuffer || nBufferLength <= length) return length + 1;
  std::memcpy(lpBuffer, full.c_str(), length + 1);
  if (lpFilePart) {
    // In C:\dir\a.txt the last separator is at 6, so the file part points at lpBuffer + 7, inside
    // the caller's buffer. A path that ends in a separator has no file part and gives null.
    const size_t cut = full.rfind('\\');
    *lpFilePart = (cut + 1 < full.size()) ? lpBuffer + cut + 1 : nullptr;
  }
  return length;
}

BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  if (SimFaultHit("CreateDirectoryA", lpPathName)) return FALSE;
  std::string posix;
  bool exists = false;
  DWORD error = 0;
  if (!sim::ResolvePath(lpPathName, &posix, &exists, &error)) return Fail(error);
  // The umask narrows the 0777 to the folder's actual permissions.
  if (mkdir(posix.c_str(), 0777) != 0) return Fail(ERROR_ACCESS_DENIED);
  return TRUE;
}
