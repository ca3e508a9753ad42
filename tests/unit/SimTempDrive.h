// CSimTempDrive: a fresh stand-in with drive C: mapped to a new temporary
// POSIX folder, for the native test programs only. The stand-in is reset
// again and the folder removed when the object goes. As a fixture's base it
// outlives TearDown, so TearDown still sees the stand-in the test left.
//
// The helpers take paths below the folder with "/" between names. They are
// not named WriteFile/ReadFile: in a fixture those names would hide the
// Win32 calls the tests make.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AcadExe.h"
#include "platform/sim/Control.h"

class CSimTempDrive {
 public:
  // prefix names the folder below /tmp, so a leftover one says whose it was.
  explicit CSimTempDrive(const char* prefix) {
    SimReset();
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data())) {
      m_root = pattern;
      SimMapDriveC(m_root.c_str());
    }
  }

  ~CSimTempDrive() {
    SimReset();
    std::error_code ignored;
    if (!m_root.empty()) std::filesystem::remove_all(m_root, ignored);
  }

  CSimTempDrive(const CSimTempDrive&) = delete;
  CSimTempDrive& operator=(const CSimTempDrive&) = delete;

  // The POSIX folder drive C: is mapped to; empty if it could not be made.
  const std::string& Root() const { return m_root; }

  std::string Posix(const std::string& rel) const { return m_root + "/" + rel; }

  void MakeFolder(const std::string& rel) const { std::filesystem::create_directories(Posix(rel)); }

  // Makes the folders on the way, so a test can seed a deep tree in one line.
  void PutFile(const std::string& rel, const std::string& bytes) const {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(Posix(rel)).parent_path(), ignored);
    std::ofstream(Posix(rel), std::ios::binary) << bytes;
  }

  // AutoCAD's program file with the version resource of its release:
  // 16.0 is AutoCAD 2004's, the only one the walk takes outside the folder
  // the registry names (AcadExe.h).
  void PutAcadExe(const std::string& rel, uint16_t major = 16, uint16_t minor = 0) const {
    PutFile(rel, testacad::ExeImage(major, minor));
  }

  // The whole file; empty when it cannot be read.
  std::string GetFile(const std::string& rel) const {
    std::ifstream in(Posix(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Anything by that name, a dangling link included.
  bool Exists(const std::string& rel) const {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(Posix(rel), ec));
  }

 private:
  std::string m_root;
};
