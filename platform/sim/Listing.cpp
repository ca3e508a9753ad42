// FindFirstFileA, FindFirstFileExA, FindNextFileA, FindClose over readdir.
#include <dirent.h>

#include <cerrno>
#include <cstring>

#include "platform/sim/Attributes.h"
#include "platform/sim/Faults.h"
#include "platform/sim/HandleTable.h"
#include "platform/sim/PathMap.h"
#include "platform/sim/Wildcard.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// `path` is relative to the open folder `folderFd`, `posix` the same in full.
bool AddEntry(sim::Listing* listing, int folderFd, const char* path, const std::string& posix,
              const char* name) {
  WIN32_FIND_DATAA data;
  if (!sim::DescribeEntryAt(folderFd, path, posix, name, &data)) return false;
  std::strcpy(data.cFileName, name);
  listing->entries.push_back(data);
  return true;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Both forms of the call. FindExSearchLimitToDirectories is a hint that
// NTFS and Wine pass over, and so does the stand-in: files are listed too.
HANDLE StartListing(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
  // Split into the folder and the mask after its last separator ("C:*.txt"
  // is a mask in the current folder of drive C:).
  const std::string text(lpFileName);
  const size_t start = (text.size() >= 2 && text[1] == ':') ? 2 : 0;
  size_t cut = text.size();
  while (cut > start && !IsSeparator(text[cut - 1])) --cut;
  const std::string folder = text.substr(0, cut);
  const std::string maskOnly = text.substr(cut);

  DWORD error = 0;
  sim::WinPath win;
  std::string posix;
  bool exists = false;
  if (!sim::ParseWinPath(folder.empty() ? "." : folder.c_str(), &win, &error) ||
      !sim::MapToPosix(win, &posix, &exists, &error)) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  DIR* dir = exists ? opendir(posix.c_str()) : nullptr;
  if (!dir) {
    // A file named as the folder is a bad name to Wine, not a missing path.
    SetLastError(exists && errno == ENOTDIR ? ERROR_INVALID_NAME : ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }

  const int fd = dirfd(dir);
  std::unique_ptr<sim::Listing> listing(new sim::Listing);
  win.trailingSeparator = true;
  listing->winFolder = win.Text();
  listing->posixFolder = posix;
  // "." and ".." come first, as NTFS lists them; a drive's root has neither.
  if (!win.names.empty()) {
    if (sim::MatchesWildcard(maskOnly.c_str(), ".")) AddEntry(listing.get(), fd, ".", posix, ".");
    if (sim::MatchesWildcard(maskOnly.c_str(), ".."))
      AddEntry(listing.get(), fd, "..", posix + "/..", "..");
  }
  // The mask first: an entry it rejects costs no call at all.
  std::string path = posix + "/";
  const size_t base = path.size();
  while (dirent* e = readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    if (!sim::MatchesWildcard(maskOnly.c_str(), e->d_name)) continue;
    path.resize(base);
    path += e->d_name;
    AddEntry(listing.get(), fd, e->d_name, path, e->d_name);
  }
  closedir(dir);

  if (listing->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *lpFindFileData = listing->entries[0];
  listing->next = 1;
  SetLastError(ERROR_SUCCESS);
  return sim::AddListing(std::move(listing));
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
  if (SimFaultHit("FindFirstFileA", lpFileName)) return INVALID_HANDLE_VALUE;
  return StartListing(lpFileName, lpFindFileData);
}

// A fault point and a count of its own: a test fails the call the program
// makes, and the plain call stays apart as the fallback it is. The short
// names are never made, so both info levels give the same data.
HANDLE FindFirstFileExA(LPCSTR lpFileName, FINDEX_INFO_LEVELS fInfoLevelId, LPVOID lpFindFileData,
                        FINDEX_SEARCH_OPS fSearchOp, LPVOID, DWORD) {
  if (SimFaultHit("FindFirstFileExA", lpFileName)) return INVALID_HANDLE_VALUE;
  const bool levelKnown = fInfoLevelId == FindExInfoStandard || fInfoLevelId == FindExInfoBasic;
  const bool opKnown =
      fSearchOp == FindExSearchNameMatch || fSearchOp == FindExSearchLimitToDirectories;
  if (!levelKnown || !opKnown) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  return StartListing(lpFileName, static_cast<LPWIN32_FIND_DATAA>(lpFindFileData));
}

BOOL FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData) {
  sim::Listing* listing = sim::FindListing(hFindFile);
  if (SimFaultHit("FindNextFileA", listing ? listing->winFolder.c_str() : nullptr)) return FALSE;
  if (!listing) return Fail(ERROR_INVALID_HANDLE);
  if (listing->next >= listing->entries.size()) return Fail(ERROR_NO_MORE_FILES);
  *lpFindFileData = listing->entries[listing->next++];
  return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
  std::unique_ptr<sim::Listing> listing = sim::TakeListing(hFindFile);
  // An injected failure still ends the listing: the caller cannot retry a close.
  if (SimFaultHit("FindClose", listing ? listing->winFolder.c_str() : nullptr)) return FALSE;
  if (!listing) return Fail(ERROR_INVALID_HANDLE);
  return TRUE;
}
