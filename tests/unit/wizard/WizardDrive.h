// The machine a whole-wizard test runs on: drive C: with the add-in's
// folder C:\addin as the current folder, and the registry. Natively drive C:
// is a fresh temporary folder and the registry the stand-in's (both gone
// after the test); on Windows they are the system's own, and the test puts
// back what it changed: the folders it made at the root of C: go, and so
// does HKLM\Software\Autodesk.
//
// Paths are below C:\, with "/" between names.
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

  static void SetMachineString(const std::string& key, const char* name, const char* value) {
    SimRegSetString(HKEY_LOCAL_MACHINE, key.c_str(), name, value);
  }
  static void CreateMachineKey(const std::string& key) {
    SimRegCreateKey(HKEY_LOCAL_MACHINE, key.c_str());
  }
  static void DeleteMachineTree(const std::string& key) {
    SimRegDeleteKey(HKEY_LOCAL_MACHINE, key.c_str());
  }
  static bool MachineValueExists(const std::string& key, const char* name) {
    return SimRegGetValue(HKEY_LOCAL_MACHINE, key.c_str(), name, nullptr, nullptr);
  }
};

#else
#include <fstream>
#include <iterator>

class CWizardDrive {
 public:
  CWizardDrive() { DeleteMachineTree("Software\\Autodesk"); }
  ~CWizardDrive() {
    for (const std::string& top : m_made) RemoveTree("C:\\" + top);
    DeleteMachineTree("Software\\Autodesk");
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
  std::string GetFile(const std::string& rel) const {
    std::ifstream in(Win(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& rel) const {
    return ::GetFileAttributesA(Win(rel).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  static void SetMachineString(const std::string& key, const char* name, const char* value) {
    HKEY h = nullptr;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &h, nullptr) != ERROR_SUCCESS)
      return;
    ::RegSetValueExA(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                     static_cast<DWORD>(std::string(value).size() + 1));
    ::RegCloseKey(h);
  }
  static void CreateMachineKey(const std::string& key) {
    HKEY h = nullptr;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &h, nullptr) == ERROR_SUCCESS)
      ::RegCloseKey(h);
  }
  static void DeleteMachineTree(const std::string& key) {
    HKEY h = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_ALL_ACCESS, &h) != ERROR_SUCCESS)
      return;
    char name[256];
    while (::RegEnumKeyA(h, 0, name, sizeof name) == ERROR_SUCCESS)
      DeleteMachineTree(key + "\\" + name);
    ::RegCloseKey(h);
    ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str());
  }
  static bool MachineValueExists(const std::string& key, const char* name) {
    HKEY h = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
      return false;
    const bool found =
        ::RegQueryValueExA(h, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    ::RegCloseKey(h);
    return found;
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
  static void RemoveTree(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      ::DeleteFileA(path.c_str());
      return;
    }
    WIN32_FIND_DATAA data;
    HANDLE h = ::FindFirstFileA((path + "\\*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = data.cFileName;
        if (name != "." && name != "..") RemoveTree(path + "\\" + name);
      } while (::FindNextFileA(h, &data));
      ::FindClose(h);
    }
    ::RemoveDirectoryA(path.c_str());
  }

  std::vector<std::string> m_made;
};
#endif
