/*
 * Keeps a list of the folders mounted as volumes and tells which volume a path lies on. Paths are
 * compared after links are resolved, so two spellings of one folder agree. SimMountVolume adds to
 * the list, the two queries search it, and clearing it also restarts the serial numbers.
 */
#include "platform/sim/Volumes.h"

#include <stdlib.h>

#include <vector>

#include "platform/sim/ControlFiles.h"
#include "platform/sim/PathMap.h"

namespace sim {
namespace {

struct Mounted {
  std::string real;  // the folder's POSIX path, links resolved
  DWORD serial;
};

std::vector<Mounted>& Volumes() {
  static std::vector<Mounted> volumes;
  return volumes;
}

std::string RealPath(const std::string& posix) {
  // Given a null buffer, realpath allocates the result, which is freed here once copied.
  char* real = realpath(posix.c_str(), nullptr);
  if (!real) return std::string();
  std::string result(real);
  free(real);
  return result;
}

// The '/' test keeps "/c/database" from counting as below "/c/data".
bool Below(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

}  // namespace

VolumePlace PlaceOf(const std::string& posix, dev_t dev) {
  const std::string real = RealPath(posix);
  // The innermost mount holding the entry.
  const Mounted* on = nullptr;
  for (const Mounted& m : Volumes())
    if ((real == m.real || Below(real, m.real)) && (!on || m.real.size() > on->real.size()))
      on = &m;
  if (on) return VolumePlace{on->serial, real == on->real};
  // An unresolvable entry gives an empty path; the emptiness test keeps it from equalling a drive
  // root that failed to resolve too.
  return VolumePlace{static_cast<DWORD>(dev), !real.empty() && real == RealPath(DriveRoot())};
}

bool IsMountedFolder(const std::string& posix) {
  if (Volumes().empty()) return false;
  const std::string real = RealPath(posix);
  for (const Mounted& m : Volumes())
    if (real == m.real) return true;
  return false;
}

void ResetVolumes() { Volumes().clear(); }

}  // namespace sim

bool SimMountVolume(const char* winFolder) {
  std::string posix;
  bool exists = false;
  DWORD error = 0;
  if (!sim::ResolvePath(winFolder, &posix, &exists, &error) || !exists) return false;
  const std::string real = sim::RealPath(posix);
  if (real.empty() || real == sim::RealPath(sim::DriveRoot())) return false;
  // Serial numbers far from the device numbers that stand for the others.
  const DWORD serial = 0x5E1A0001u + static_cast<DWORD>(sim::Volumes().size());
  sim::Volumes().push_back(sim::Mounted{real, serial});
  return true;
}
