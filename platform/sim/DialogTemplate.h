// A compiled dialog template (DIALOG or DIALOGEX), read into plain values.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/sim/Win32Base.h"

namespace sim {

// A string or an ordinal, as templates write class names, menus and texts.
struct NameOrOrdinal {
  bool isOrdinal = false;
  WORD ordinal = 0;
  std::string name;
};

struct DialogItem {
  DWORD style = 0;
  DWORD exStyle = 0;
  DWORD helpId = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  int id = 0;  // 0xFFFF of a DIALOG template reads as -1
  NameOrOrdinal windowClass;
  NameOrOrdinal text;
};

struct DialogTemplate {
  bool extended = false;
  DWORD style = 0;
  DWORD exStyle = 0;
  DWORD helpId = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  NameOrOrdinal windowClass;
  std::string caption;
  bool hasFont = false;
  WORD pointSize = 0;
  WORD weight = 0;
  bool italic = false;
  BYTE charset = 1;  // DEFAULT_CHARSET for a DIALOG template
  std::string typeface;
  std::vector<DialogItem> items;
};

// Reads a template; false when it runs past `size` bytes or is malformed.
// The template must start on a DWORD boundary, as resources do; items are
// aligned relative to its start.
bool ParseDialogTemplate(const void* data, size_t size, DialogTemplate* out);

// The window class a control's class ordinal stands for ("Button" ...), or
// "" for an unknown ordinal.
const char* ControlClassName(WORD ordinal);

}  // namespace sim
