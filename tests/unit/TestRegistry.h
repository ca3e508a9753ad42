// CTestRegKey: a registry key of the test's own, the same source in both
// builds: HKEY_CURRENT_USER\Software\QuillmarkTests\<process>-<n>, made
// empty and deleted with all below it when the object goes. Natively it
// lives in the stand-in's hive, seeded through its control API; under Wine
// it is a key of the prefix's registry, which every test program shares,
// hence the process in its name.
//
// Subkey paths are below the test's key ("" is the key itself).
//
// The testreg:: helpers below do the same for any key of any root, for a
// test that must seed or clear keys the program itself reads.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/String.h"
#include "platform/win32.h"

#ifndef _WIN32
#include "platform/sim/Control.h"
#endif

namespace testreg {

inline bool CreateKey(HKEY root, const char* path) {
#ifdef _WIN32
  HKEY key = nullptr;
  if (::RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  ::RegCloseKey(key);
#else
  SimRegCreateKey(root, path);
#endif
  return true;
}

// The exact bytes, the key made first when it is missing.
inline bool SetValue(HKEY root, const char* path, const char* name, DWORD type, const void* data,
                     DWORD size) {
#ifdef _WIN32
  HKEY key = nullptr;
  if (::RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const LONG status = ::RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
  ::RegCloseKey(key);
  return status == ERROR_SUCCESS;
#else
  SimRegSetValue(root, path, name, type, data, size);
  return true;
#endif
}

// A REG_SZ with its terminating NUL.
inline bool SetString(HKEY root, const char* path, const char* name, const char* text) {
  return SetValue(root, path, name, REG_SZ, text, static_cast<DWORD>(std::string(text).size() + 1));
}

// The stored type and bytes (either pointer may be null); false when the
// key or value is missing.
inline bool GetValue(HKEY root, const char* path, const char* name, DWORD* type,
                     std::string* bytes) {
#ifdef _WIN32
  HKEY key = nullptr;
  if (::RegOpenKeyExA(root, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  std::string read;
  DWORD size = 0;
  LONG status = ::RegQueryValueExA(key, name, nullptr, type, nullptr, &size);
  if (status == ERROR_SUCCESS && size > 0) {
    read.assign(size, '\0');
    status = ::RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(&read[0]), &size);
    read.resize(size);
  }
  ::RegCloseKey(key);
  if (bytes) *bytes = read;
  return status == ERROR_SUCCESS;
#else
  return SimRegGetValue(root, path, name, type, bytes);
#endif
}

// The key and everything below it.
inline void DeleteTree(HKEY root, const char* path) {
#ifdef _WIN32
  // RegDeleteKeyA takes only a key without subkeys (RegDeleteTree is Vista's).
  std::vector<std::string> children;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(root, path, 0, KEY_ENUMERATE_SUB_KEYS, &key) == ERROR_SUCCESS) {
    char name[256];
    DWORD size = sizeof name;
    for (DWORD i = 0;
         ::RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, size = sizeof name)
      children.push_back(std::string(path) + "\\" + name);
    ::RegCloseKey(key);
  }
  for (const std::string& child : children) DeleteTree(root, child.c_str());
  ::RegDeleteKeyA(root, path);
#else
  SimRegDeleteKey(root, path);
#endif
}

}  // namespace testreg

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

  bool CreateKey(const char* sub) const { return testreg::CreateKey(Root(), Path(sub)); }
  bool SetValue(const char* sub, const char* name, DWORD type, const void* data, DWORD size) const {
    return testreg::SetValue(Root(), Path(sub), name, type, data, size);
  }
  bool SetString(const char* sub, const char* name, const char* text) const {
    return testreg::SetString(Root(), Path(sub), name, text);
  }
  bool GetValue(const char* sub, const char* name, DWORD* type, std::string* bytes) const {
    return testreg::GetValue(Root(), Path(sub), name, type, bytes);
  }
  void DeleteKey(const char* sub) const { testreg::DeleteTree(Root(), Path(sub)); }

 private:
  CString m_path;
  bool m_made = false;
};
