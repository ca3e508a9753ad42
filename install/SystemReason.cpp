#include "install/SystemReason.h"

CString SystemReason(DWORD error) {
  char text[512];
  const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, text, sizeof text, nullptr);
  CString reason;
  // The system ends its messages with CR LF; trimming steps by character.
  if (length > 0 && length < sizeof text) reason = CString(text, static_cast<int>(length));
  reason.TrimRight();
  if (reason.IsEmpty()) reason.Format("Error %lu.", static_cast<unsigned long>(error));
  return reason;
}
