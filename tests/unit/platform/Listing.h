// A folder listing read with FindFirstFileA/FindNextFileA, whole, for tests
// that look at what it reports: names and attributes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32.h"

struct Entry {
  std::string name;
  DWORD attrs;
};

// Empty when nothing matches; a listing must end on ERROR_NO_MORE_FILES.
inline std::vector<Entry> List(const char* pattern) {
  std::vector<Entry> entries;
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(pattern, &data);
  if (h == INVALID_HANDLE_VALUE) return entries;
  do {
    entries.push_back(Entry{data.cFileName, data.dwFileAttributes});
  } while (FindNextFileA(h, &data));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_FILES), GetLastError());
  FindClose(h);
  return entries;
}

inline std::vector<std::string> Names(const std::vector<Entry>& entries) {
  std::vector<std::string> names;
  for (const Entry& e : entries) names.push_back(e.name);
  return names;
}

// INVALID_FILE_ATTRIBUTES when the name is not listed.
inline DWORD AttrsOf(const std::vector<Entry>& entries, const std::string& name) {
  for (const Entry& e : entries)
    if (e.name == name) return e.attrs;
  return INVALID_FILE_ATTRIBUTES;
}
