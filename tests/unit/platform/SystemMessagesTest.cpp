// FormatMessageA from the system's message table, as the installation's
// warnings take a reason from it: the text with its CR LF, its length, and
// nothing for a code without text or a buffer too small. Wine words its
// texts otherwise than Windows (docs/platform-differences.md).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestPlatform.h"

namespace {

const DWORD kFlags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;

TEST(SystemMessages, TheSystemsTextEndsInCrLf) {
  struct Row {
    DWORD code;
    const char* windows;
    const char* wine;
  };
  const Row rows[] = {
      {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.", "File not found."},
      {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified.", "Path not found."},
      {ERROR_ACCESS_DENIED, "Access is denied.", "Access denied."},
      {ERROR_WRITE_FAULT, "The system cannot write to the specified device.", "Write fault."},
      {ERROR_SHARING_VIOLATION,
       "The process cannot access the file because it is being used by another process.",
       "Sharing violation."},
      {ERROR_LOCK_VIOLATION,
       "The process cannot access the file because another process has locked a portion of the "
       "file.",
       "Lock violation."},
      {ERROR_DISK_FULL, "There is not enough space on the disk.", "Disk full."},
      {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long.",
       "File name is too long."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    char text[512];
    std::memset(text, 'x', sizeof text);
    const DWORD n = FormatMessageA(kFlags, nullptr, r.code, 0, text, sizeof text, nullptr);
    ASSERT_GT(n, 0u);
    ASSERT_LT(n, sizeof text);
    EXPECT_EQ(std::string(OnWine() ? r.wine : r.windows) + "\r\n", std::string(text, n));
    EXPECT_EQ('\0', text[n]);
  }
}

TEST(SystemMessages, NoTextAndNoRoomGiveNothing) {
  char text[512];
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(0u, FormatMessageA(kFlags, nullptr, 0x00ABCDEFu, 0, text, sizeof text, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND), GetLastError());
  char small[8];
  EXPECT_EQ(0u, FormatMessageA(kFlags, nullptr, ERROR_SHARING_VIOLATION, 0, small, sizeof small,
                               nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
}

}  // namespace
