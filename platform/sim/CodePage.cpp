#include "platform/sim/ControlFiles.h"

namespace {
UINT g_codePage = 1252;
}

bool SimSetAnsiCodePage(UINT codePage) {
  if (codePage != 1252 && codePage != 932 && codePage != 936) return false;
  g_codePage = codePage;
  return true;
}

// The lead-byte ranges of the pages, as Windows has them.
BOOL IsDBCSLeadByte(BYTE TestChar) {
  switch (g_codePage) {
    case 932:
      return (TestChar >= 0x81 && TestChar <= 0x9F) || (TestChar >= 0xE0 && TestChar <= 0xFC);
    case 936:
      return TestChar >= 0x81 && TestChar <= 0xFE;
    default:
      return FALSE;
  }
}
