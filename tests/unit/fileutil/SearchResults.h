// What a walk found, as the fileutil tests compare it: each result's path
// below base, sorted, since the listing order is the file system's.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "fileutil/FileSearch.h"

using Names = std::vector<std::string>;

inline Names Below(const CFileSearch& search, const CString& base) {
  Names out;
  for (int i = 0; i < search.GetCount(); ++i) {
    std::string p = search.Results[i].GetString();
    if (p.compare(0, static_cast<size_t>(base.GetLength()), base.GetString()) == 0)
      p.erase(0, static_cast<size_t>(base.GetLength()));
    out.push_back(p);
  }
  std::sort(out.begin(), out.end());
  return out;
}
