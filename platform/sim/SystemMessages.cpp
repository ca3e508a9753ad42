// FormatMessageA over the system's message table, as English Windows words
// it ("System Error Codes", learn.microsoft.com): each text ends in CR LF.
#include <cstring>

#include "platform/sim/Faults.h"
#include "platform/sim/Win32Base.h"

namespace {

struct Message {
  DWORD code;
  const char* text;
};

// Codes may stand in any order, since the lookup is a linear scan; the first match wins. Texts
// stand here without their line end, which FormatMessageA adds.
const Message kMessages[] = {
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_WRITE_FAULT, "The system cannot write to the specified device."},
    {ERROR_SHARING_VIOLATION,
     "The process cannot access the file because it is being used by another process."},
    {ERROR_LOCK_VIOLATION,
     "The process cannot access the file because another process has locked a portion of the "
     "file."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
};

}  // namespace

DWORD FormatMessageA(DWORD dwFlags, LPCVOID, DWORD dwMessageId, DWORD, LPSTR lpBuffer, DWORD nSize,
                     void*) {
  if (SimFaultHit("FormatMessageA", nullptr)) return 0;
  const DWORD kSupported = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  // The flags must match exactly: one extra flag, or one left out, fails.
  if (dwFlags != kSupported || !lpBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (const Message& m : kMessages) {
    if (m.code != dwMessageId) continue;
    // "Access is denied." has 17 characters, so length is 19 and nSize must be at least 20 to hold
    // the null as well.
    const DWORD length = static_cast<DWORD>(std::strlen(m.text)) + 2;  // CR LF
    if (length + 1 > nSize) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    std::memcpy(lpBuffer, m.text, length - 2);
    // Three bytes: CR, LF and the literal's own null. The returned length leaves the null out.
    std::memcpy(lpBuffer + length - 2, "\r\n", 3);
    return length;
  }
  // A code outside the table leaves lpBuffer untouched, so callers must check for 0 before reading
  // it.
  SetLastError(ERROR_MR_MID_NOT_FOUND);
  return 0;
}
