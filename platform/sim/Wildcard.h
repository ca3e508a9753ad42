// The folder listing's wildcard test, kept apart from the listing so it can
// be tested as a table: "*" any run, "?" one character, letters without
// case, and "*.*" fitting every name as on Windows.
#pragma once

namespace sim {

bool MatchesWildcard(const char* mask, const char* name);

}  // namespace sim
