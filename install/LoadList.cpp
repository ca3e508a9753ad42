#include "install/LoadList.h"

#include "platform/framework/Handle.h"
#include "platform/framework/PathLength.h"

namespace {

// SetFilePointer with its high part, so a load list of any length can be
// reached. A low part of 0xFFFFFFFF is then a position like any other; only
// the error code, cleared first, tells a failure.
bool MoveFilePointer(HANDLE file, ULONGLONG distance, DWORD method, ULONGLONG* position) {
  LONG high = static_cast<LONG>(distance >> 32);
  ::SetLastError(ERROR_SUCCESS);
  const DWORD low =
      ::SetFilePointer(file, static_cast<LONG>(distance & 0xFFFFFFFFu), &high, method);
  if (low == INVALID_SET_FILE_POINTER && ::GetLastError() != ERROR_SUCCESS) return false;
  *position = (static_cast<ULONGLONG>(static_cast<DWORD>(high)) << 32) | low;
  return true;
}

}  // namespace

BOOL AppendToLoadList(const CString& supportFolder) {
  CString path = supportFolder + "ACAD.RX";
  if (!FitsPathLength(path)) return FALSE;
  // No sharing: nobody else appends between our seek and our write.
  CHandle file(::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsValid()) return FALSE;
  ULONGLONG end = 0;
  if (!MoveFilePointer(file.Get(), 0, FILE_END, &end)) return FALSE;
  DWORD written = 0;
  if (::WriteFile(file.Get(), kLoadListRecord, kLoadListRecordLength, &written, nullptr) &&
      written == kLoadListRecordLength)
    return TRUE;
  // Part of a record would leave AutoCAD a broken last line: cut the file
  // back to what it held, however long it is. A seek from the start that
  // succeeds lands where it was sent.
  ULONGLONG at = 0;
  if (MoveFilePointer(file.Get(), end, FILE_BEGIN, &at)) ::SetEndOfFile(file.Get());
  return FALSE;
}
