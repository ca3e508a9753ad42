// The machine a whole-wizard test runs on: drive C: with the add-in's
// folder C:\addin as the current folder, and the registry. Natively drive C:
// is a fresh temporary folder and the registry the stand-in's (both gone
// after the test); on Windows they are the system's own, and the test puts
// back what it changed: the folders it made at the root of C: go, and so
// does HKLM\Software\Autodesk.
//
// Paths are below C:\, with "/" between names. The registry is seeded with
// the testreg:: helpers.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

#ifndef _WIN32
#include "SimTempDrive.h"

class CWizardDrive : public CSimTempDrive {
 public:
  CWizardDrive() : CSimTempDrive("qm-wizard") {}
  bool DriveReady() const { return !Root().empty(); }
};

#else
#include <fstream>
#include <iterator>

#include "AcadExe.h"
#include "TestDrive.h"
#include "TestRegistry.h"

class CWizardDrive {
 public:
  CWizardDrive() { testreg::DeleteTree(HKEY_LOCAL_MACHINE, "Software\\Autodesk"); }
  ~CWizardDrive() {
    for (const std::string& top : m_made) testdrive::RemoveTree(("C:\\" + top).c_str());
    testreg::DeleteTree(HKEY_LOCAL_MACHINE, "Software\\Autodesk");
  }
  CWizardDrive(const CWizardDrive&) = delete;
  CWizardDrive& operator=(const CWizardDrive&) = delete;

  bool DriveReady() const { return true; }

  void MakeFolder(const std::string& rel) {
    const std::string win = Win(rel);
    Remember(rel);
    for (size_t i = 3; i <= win.size(); ++i)
      if (i == win.size() || win[i] == '\\') ::CreateDirectoryA(win.substr(0, i).c_str(), nullptr);
  }
  void PutFile(const std::string& rel, const std::string& bytes) {
    const size_t slash = rel.rfind('/');
    if (slash != std::string::npos) MakeFolder(rel.substr(0, slash));
    Remember(rel);
    std::ofstream(Win(rel), std::ios::binary) << bytes;
  }
  // AutoCAD's program file with the version resource of its release, as
  // CSimTempDrive's.
  void PutAcadExe(const std::string& rel, uint16_t major = 16, uint16_t minor = 0) {
    PutFile(rel, testacad::ExeImage(major, minor));
  }
  std::string GetFile(const std::string& rel) const {
    std::ifstream in(Win(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& rel) const {
    return ::GetFileAttributesA(Win(rel).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

 private:
  static std::string Win(const std::string& rel) {
    std::string win = "C:\\" + rel;
    for (char& c : win)
      if (c == '/') c = '\\';
    return win;
  }
  void Remember(const std::string& rel) {
    const std::string top = rel.substr(0, rel.find('/'));
    for (const std::string& t : m_made)
      if (t == top) return;
    m_made.push_back(top);
  }

  std::vector<std::string> m_made;
};
#endif
