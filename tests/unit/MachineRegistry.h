// CTestMachineRegistry: HKEY_LOCAL_MACHINE as the program sees it during a
// test, the same source in both builds. Natively it is the stand-in's,
// fresh with the stand-in. On Windows it is, for this process and while the
// object lives, a scratch key of the test's own,
// HKEY_CURRENT_USER\Software\QuillmarkTests\<process>-machine-<n>
// (RegOverridePredefKey), deleted when the object goes: what the program
// and the test read and write under HKEY_LOCAL_MACHINE lands there, and the
// machine's own keys, AutoCAD's among them, are neither read nor written.
#pragma once

#include <string>

#include "TestRegistry.h"
#include "platform/win32.h"

class CTestMachineRegistry {
 public:
#ifdef _WIN32
  CTestMachineRegistry() {
    static int serial = 0;
    char name[64];
    wsprintfA(name, "Software\\QuillmarkTests\\%lu-machine-%d",
              static_cast<unsigned long>(::GetCurrentProcessId()), ++serial);
    m_key = name;
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, m_key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &key, nullptr) == ERROR_SUCCESS) {
      // The override holds a handle of its own.
      m_overridden = ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, key) == ERROR_SUCCESS;
      ::RegCloseKey(key);
    }
  }
  ~CTestMachineRegistry() {
    if (m_overridden) ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    testreg::DeleteTree(HKEY_CURRENT_USER, m_key.c_str());
    // The shared parent goes with the last key in it.
    ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\QuillmarkTests");
  }
  bool IsReady() const { return m_overridden; }
#else
  CTestMachineRegistry() = default;
  bool IsReady() const { return true; }
#endif
  CTestMachineRegistry(const CTestMachineRegistry&) = delete;
  CTestMachineRegistry& operator=(const CTestMachineRegistry&) = delete;

 private:
#ifdef _WIN32
  std::string m_key;
  bool m_overridden = false;
#endif
};
