// CTestRegKey: a registry key of the test's own, the same source in both
// builds: HKEY_CURRENT_USER\Software\QuillmarkTests\<process>-<n>, made
// empty and deleted with all below it when the object goes. Natively it
// lives in the stand-in's hive, seeded through its control API; under Wine
// it is a key of the prefix's registry, which every test program shares,
// hence the process in its name.
//
// Subkey paths are below the test's key ("" is the key itself).
#pragma once

#include <string>
#include <vector>

#include "platform/framework/String.h"
#include "platform/win32.h"

#ifndef _WIN32
#include "platform/sim/Control.h"
#endif

class CTestRegKey {
 public:
  CTestRegKey() {
    static int serial = 0;
#ifdef _WIN32
    const unsigned long process = ::GetCurrentProcessId();
#else
    const unsigned long process = 1;
#endif
    m_path.Format("Software\\QuillmarkTests\\%lu-%d", process, ++serial);
    m_made = CreateKey("");
  }
  ~CTestRegKey() {
    DeleteKey("");
#ifdef _WIN32
    // The shared parent goes with the last test key in it.
    ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\QuillmarkTests");
#endif
  }
  CTestRegKey(const CTestRegKey&) = delete;
  CTestRegKey& operator=(const CTestRegKey&) = delete;

  static HKEY Root() { return HKEY_CURRENT_USER; }
  // Below Root(): "Software\QuillmarkTests\12-1", or with a subkey.
  CString Path(const char* sub = "") const { return *sub ? m_path + "\\" + sub : m_path; }
  bool IsMade() const { return m_made; }

  bool CreateKey(const char* sub) const {
#ifdef _WIN32
    HKEY key = nullptr;
    if (::RegCreateKeyExA(Root(), Path(sub), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
      return false;
    ::RegCloseKey(key);
#else
    SimRegCreateKey(Root(), Path(sub));
#endif
    return true;
  }

  // The exact bytes, the key made first when it is missing.
  bool SetValue(const char* sub, const char* name, DWORD type, const void* data, DWORD size) const {
#ifdef _WIN32
    HKEY key = nullptr;
    if (::RegCreateKeyExA(Root(), Path(sub), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
      return false;
    const LONG status = ::RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS;
#else
    SimRegSetValue(Root(), Path(sub), name, type, data, size);
    return true;
#endif
  }

  // A REG_SZ with its terminating NUL.
  bool SetString(const char* sub, const char* name, const char* text) const {
    return SetValue(sub, name, REG_SZ, text, static_cast<DWORD>(std::string(text).size() + 1));
  }

  // The stored type and bytes; false when the key or value is missing.
  bool GetValue(const char* sub, const char* name, DWORD* type, std::string* bytes) const {
#ifdef _WIN32
    HKEY key = nullptr;
    if (::RegOpenKeyExA(Root(), Path(sub), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    std::string read;
    DWORD size = 0;
    LONG status = ::RegQueryValueExA(key, name, nullptr, type, nullptr, &size);
    if (status == ERROR_SUCCESS && size > 0) {
      read.assign(size, '\0');
      status =
          ::RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(&read[0]), &size);
      read.resize(size);
    }
    ::RegCloseKey(key);
    if (bytes) *bytes = read;
    return status == ERROR_SUCCESS;
#else
    return SimRegGetValue(Root(), Path(sub), name, type, bytes);
#endif
  }

  // The key and everything below it.
  void DeleteKey(const char* sub) const {
#ifdef _WIN32
    DeleteTree(Path(sub));
#else
    SimRegDeleteKey(Root(), Path(sub));
#endif
  }

 private:
#ifdef _WIN32
  // RegDeleteKeyA takes only a key without subkeys (RegDeleteTree is Vista's).
  static void DeleteTree(const CString& path) {
    std::vector<CString> children;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(Root(), path, 0, KEY_ENUMERATE_SUB_KEYS, &key) == ERROR_SUCCESS) {
      char name[256];
      DWORD size = sizeof name;
      for (DWORD i = 0; ::RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) ==
                        ERROR_SUCCESS;
           ++i, size = sizeof name)
        children.push_back(path + "\\" + name);
      ::RegCloseKey(key);
    }
    for (const CString& child : children) DeleteTree(child);
    ::RegDeleteKeyA(Root(), path);
  }
#endif

  CString m_path;
  bool m_made = false;
};
