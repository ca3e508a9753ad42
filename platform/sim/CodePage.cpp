// The ANSI code page of the stand-in and its lead-byte ranges, as Windows
// has them for each code page (GetCPInfo's LeadByte).
#include "platform/sim/ControlCodePage.h"
#include "platform/sim/SimParts.h"
#include "platform/sim/Win32CodePage.h"

namespace {

struct LeadRange {
  BYTE first;
  BYTE last;
};

struct CodePage {
  UINT id;
  LeadRange leads[2];  // an empty range has first > last
};

const CodePage kCodePages[] = {
    {1252, {{1, 0}, {1, 0}}},      {932, {{0x81, 0x9F}, {0xE0, 0xFC}}},
    {936, {{0x81, 0xFE}, {1, 0}}}, {949, {{0x81, 0xFE}, {1, 0}}},
    {950, {{0x81, 0xFE}, {1, 0}}},
};

const CodePage* g_ansi = &kCodePages[0];

}  // namespace

void SimResetCodePage() { g_ansi = &kCodePages[0]; }

BOOL SimSetAnsiCodePage(UINT codePage) {
  for (const CodePage& c : kCodePages)
    if (c.id == codePage) {
      g_ansi = &c;
      return TRUE;
    }
  return FALSE;
}

BOOL IsDBCSLeadByte(BYTE TestChar) {
  for (const LeadRange& r : g_ansi->leads)
    if (TestChar >= r.first && TestChar <= r.last) return TRUE;
  return FALSE;
}
