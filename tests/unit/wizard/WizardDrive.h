// The machine a whole-wizard test runs on: drive C: with the add-in's
// folder addin as the current folder, and the registry the program reads.
//
// Natively drive C: is a fresh temporary folder and the registry the
// stand-in's (both gone after the test), and a test's names lie at the root
// of C:. On Windows they are the system's own, and a test changes nothing it
// did not make:
// - its files lie in a folder of its own, C:\qm-wizard-PROCESS-N (Win()
//   gives the full path), gone with the test; a file put at the root of
//   C: itself must be new there and goes again;
// - HKEY_LOCAL_MACHINE is, while the test runs, a scratch key of its own
//   (MachineRegistry.h), so the machine's own AutoCAD entries are neither
//   read nor written.
// The walk of drive C: is the product's own and real: a test refuses to run
// where it would find an acad.exe the test did not put there
// (WizardFixture::SetUp).
//
// Paths are relative, with "/" between names. The registry is seeded with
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
  // rel's Windows path, "\" between names.
  static std::string Win(const std::string& rel) { return Backslashes("C:\\" + rel); }
  // A file at the root of drive C: itself.
  bool PutFileAtDriveRoot(const std::string& name, const std::string& bytes) {
    PutFile(name, bytes);
    return true;
  }

 private:
  static std::string Backslashes(std::string path) {
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }
};

#else
#include <fstream>
#include <iterator>

#include "AcadExe.h"
#include "MachineRegistry.h"
#include "TestDrive.h"

class CWizardDrive {
 public:
  CWizardDrive() {
    static int serial = 0;
    char name[64];
    wsprintfA(name, "C:\\qm-wizard-%lu-%d\\", static_cast<unsigned long>(::GetCurrentProcessId()),
              ++serial);
    if (::CreateDirectoryA(std::string(name, lstrlenA(name) - 1).c_str(), nullptr)) m_base = name;
  }
  ~CWizardDrive() {
    if (!m_base.empty()) testdrive::RemoveTree(m_base.substr(0, m_base.size() - 1).c_str());
    for (const std::string& file : m_atRoot) ::DeleteFileA(file.c_str());
  }
  CWizardDrive(const CWizardDrive&) = delete;
  CWizardDrive& operator=(const CWizardDrive&) = delete;

  bool DriveReady() const { return !m_base.empty() && m_machine.IsReady(); }

  // rel's Windows path: below the test's own folder, "\" between names.
  std::string Win(const std::string& rel) const { return Backslashes(m_base + rel); }

  void MakeFolder(const std::string& rel) {
    const std::string win = Win(rel);
    for (size_t i = m_base.size(); i <= win.size(); ++i)
      if (i == win.size() || win[i] == '\\') ::CreateDirectoryA(win.substr(0, i).c_str(), nullptr);
  }
  void PutFile(const std::string& rel, const std::string& bytes) {
    const size_t slash = rel.rfind('/');
    if (slash != std::string::npos) MakeFolder(rel.substr(0, slash));
    std::ofstream(Win(rel), std::ios::binary) << bytes;
  }
  // AutoCAD's program file with the version resource of its release, as
  // CSimTempDrive's.
  void PutAcadExe(const std::string& rel, uint16_t major = 16, uint16_t minor = 0) {
    PutFile(rel, testacad::ExeImage(major, minor));
  }
  // A file at the root of drive C: itself, made only where there is none:
  // false, and nothing written, when that name is taken.
  bool PutFileAtDriveRoot(const std::string& name, const std::string& bytes) {
    const std::string path = "C:\\" + name;
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    m_atRoot.push_back(path);
    DWORD written = 0;
    const BOOL ok =
        ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(h);
    return ok && written == bytes.size();
  }
  std::string GetFile(const std::string& rel) const {
    std::ifstream in(Win(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& rel) const {
    return ::GetFileAttributesA(Win(rel).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

 private:
  static std::string Backslashes(std::string path) {
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }

  std::string m_base;  // C:\qm-wizard-PROCESS-N\, empty if it could not be made
  CTestMachineRegistry m_machine;
  std::vector<std::string> m_atRoot;
};
#endif
