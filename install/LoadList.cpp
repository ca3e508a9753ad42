#include "install/LoadList.h"

#include "platform/framework/Handle.h"
#include "platform/framework/PathLength.h"

BOOL AppendToLoadList(const CString& supportFolder) {
  CString path = supportFolder + "ACAD.RX";
  if (!FitsPathLength(path)) return FALSE;
  // No sharing: nobody else appends between our seek and our write.
  CHandle file(::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsValid()) return FALSE;
  const DWORD end = ::SetFilePointer(file.Get(), 0, nullptr, FILE_END);
  if (end == INVALID_SET_FILE_POINTER) return FALSE;
  DWORD written = 0;
  if (::WriteFile(file.Get(), kLoadListRecord, kLoadListRecordLength, &written, nullptr) &&
      written == kLoadListRecordLength)
    return TRUE;
  // Part of a record would leave AutoCAD a broken last line: cut the file
  // back to what it held. Beyond 2 GB the move cannot be made; no load list
  // is that long.
  if (end <= 0x7FFFFFFFu &&
      ::SetFilePointer(file.Get(), static_cast<LONG>(end), nullptr, FILE_BEGIN) == end)
    ::SetEndOfFile(file.Get());
  return FALSE;
}
