// The registry calls over the in-memory hive. Like Win32 they return an
// error code and leave the last error alone.
#include <cstring>

#include "platform/sim/ControlRegistry.h"
#include "platform/sim/Faults.h"
#include "platform/sim/Hive.h"
#include "platform/sim/SimParts.h"

namespace {

// The rights a key handle can carry, without the standard rights.
const REGSAM kSpecificRights = 0xFFFF;

struct OpenKey {
  std::shared_ptr<sim::RegKeyNode> key;
  REGSAM granted;
};

struct KeyTable {
  std::map<HKEY, OpenKey> open;
  uintptr_t next = 0x2000;
};

KeyTable& Keys() {
  static KeyTable table;
  return table;
}

// The key behind a handle: a predefined root or one opened before.
bool Lookup(HKEY h, OpenKey* out) {
  if (std::shared_ptr<sim::RegKeyNode> root = sim::RootKey(h)) {
    out->key = root;
    out->granted = KEY_ALL_ACCESS & ~root->denied;
    return true;
  }
  auto it = Keys().open.find(h);
  if (it == Keys().open.end()) return false;
  *out = it->second;
  return true;
}

std::string KeyPathOf(HKEY h) {
  OpenKey k;
  return Lookup(h, &k) ? k.key->path : std::string();
}

std::string Join(const std::string& a, const char* b) {
  if (!b || !*b) return a;
  return a + "\\" + b;
}

LSTATUS Injected() { return static_cast<LSTATUS>(GetLastError()); }

// RegOpenKeyExA without its fault check. MAXIMUM_ALLOWED grants every right
// the key does not deny.
LSTATUS Open(HKEY hKey, LPCSTR lpSubKey, REGSAM samDesired, PHKEY phkResult) {
  *phkResult = nullptr;
  OpenKey parent;
  if (!Lookup(hKey, &parent)) return ERROR_INVALID_HANDLE;
  std::shared_ptr<sim::RegKeyNode> key = sim::WalkKey(parent.key, lpSubKey, false);
  if (!key) return ERROR_FILE_NOT_FOUND;
  REGSAM granted;
  if (samDesired & MAXIMUM_ALLOWED) {
    granted = KEY_ALL_ACCESS & ~key->denied;
  } else {
    if (samDesired & key->denied & kSpecificRights) return ERROR_ACCESS_DENIED;
    granted = samDesired;
  }
  KeyTable& table = Keys();
  table.next += 4;
  HKEY h = reinterpret_cast<HKEY>(table.next);
  table.open[h] = OpenKey{key, granted};
  *phkResult = h;
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  if (SimFaultHit("RegOpenKeyA", Join(KeyPathOf(hKey), lpSubKey).c_str())) {
    if (phkResult) *phkResult = nullptr;
    return Injected();
  }
  // As Win32: no subkey gives back the very handle passed in.
  if (!lpSubKey || !*lpSubKey) {
    OpenKey k;
    if (!Lookup(hKey, &k)) return ERROR_INVALID_HANDLE;
    *phkResult = hKey;
    return ERROR_SUCCESS;
  }
  return Open(hKey, lpSubKey, MAXIMUM_ALLOWED, phkResult);
}

LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  if (SimFaultHit("RegOpenKeyExA", Join(KeyPathOf(hKey), lpSubKey).c_str())) {
    if (phkResult) *phkResult = nullptr;
    return Injected();
  }
  return Open(hKey, lpSubKey, samDesired, phkResult);
}

LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData) {
  if (SimFaultHit("RegQueryValueExA", Join(KeyPathOf(hKey), lpValueName).c_str()))
    return Injected();
  OpenKey k;
  if (!Lookup(hKey, &k)) return ERROR_INVALID_HANDLE;
  if (k.key->deleted) return ERROR_KEY_DELETED;
  auto it = k.key->values.find(sim::LowerName(lpValueName));
  if (it == k.key->values.end()) return ERROR_FILE_NOT_FOUND;
  const sim::RegValue& value = it->second;
  const DWORD size = static_cast<DWORD>(value.bytes.size());
  if (lpType) *lpType = value.type;
  // The bytes come back as stored: a REG_SZ written without its NUL is
  // read without one, as Win32 warns.
  if (lpData) {
    if (*lpcbData < size) {
      *lpcbData = size;
      return ERROR_MORE_DATA;
    }
    if (size) std::memcpy(lpData, value.bytes.data(), size);
  }
  if (lpcbData) *lpcbData = size;
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData,
                       DWORD cbData) {
  if (SimFaultHit("RegSetValueExA", Join(KeyPathOf(hKey), lpValueName).c_str())) return Injected();
  OpenKey k;
  if (!Lookup(hKey, &k)) return ERROR_INVALID_HANDLE;
  if (!(k.granted & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  sim::RegValue& value = k.key->values[sim::LowerName(lpValueName)];
  if (value.name.empty()) value.name = lpValueName ? lpValueName : "";
  value.type = dwType;
  value.bytes.assign(reinterpret_cast<const char*>(lpData), lpData ? cbData : 0);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey) {
  const bool predefined = sim::RootKey(hKey) != nullptr;
  const bool open = Keys().open.erase(hKey) > 0;
  // An injected failure still closes: the caller cannot retry a close.
  if (SimFaultHit("RegCloseKey", nullptr)) return Injected();
  return (predefined || open) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

void SimResetRegistry() {
  Keys().open.clear();
  sim::ResetHive();
}

int SimOpenRegistryKeys() { return static_cast<int>(Keys().open.size()); }
