// The registry part of the control API: the test's hand on the hive.
#include "platform/sim/ControlRegistry.h"

#include "platform/sim/Hive.h"

namespace {

// Looks a key up without creating anything; null when the root is unknown or the path is missing.
// Created differs only in letting WalkKey add the missing keys.
std::shared_ptr<sim::RegKeyNode> Existing(HKEY root, const char* keyPath) {
  std::shared_ptr<sim::RegKeyNode> top = sim::RootKey(root);
  return top ? sim::WalkKey(top, keyPath, false) : nullptr;
}

std::shared_ptr<sim::RegKeyNode> Created(HKEY root, const char* keyPath) {
  std::shared_ptr<sim::RegKeyNode> top = sim::RootKey(root);
  return top ? sim::WalkKey(top, keyPath, true) : nullptr;
}

}  // namespace

void SimRegSetValue(HKEY root, const char* keyPath, const char* name, DWORD type, const void* data,
                    DWORD size) {
  std::shared_ptr<sim::RegKeyNode> key = Created(root, keyPath);
  if (!key) return;
  // The map is keyed by the lowered name, so spellings that differ in case share one value. An
  // overwrite replaces type and bytes but keeps the spelling first stored.
  sim::RegValue& value = key->values[sim::LowerName(name)];
  if (value.name.empty()) value.name = name ? name : "";
  value.type = type;
  // Null data stores an empty value whatever size says.
  value.bytes.assign(static_cast<const char*>(data), data ? size : 0);
}

void SimRegSetString(HKEY root, const char* keyPath, const char* name, const char* text) {
  const std::string s(text ? text : "");
  // The size counts the NUL, so "abc" is stored as 4 bytes.
  SimRegSetValue(root, keyPath, name, REG_SZ, s.c_str(), static_cast<DWORD>(s.size() + 1));
}

void SimRegCreateKey(HKEY root, const char* keyPath) { Created(root, keyPath); }

bool SimRegGetValue(HKEY root, const char* keyPath, const char* name, DWORD* type,
                    std::string* bytes) {
  std::shared_ptr<sim::RegKeyNode> key = Existing(root, keyPath);
  if (!key) return false;
  auto it = key->values.find(sim::LowerName(name));
  if (it == key->values.end()) return false;
  if (type) *type = it->second.type;
  if (bytes) *bytes = it->second.bytes;
  return true;
}

bool SimRegKeyExists(HKEY root, const char* keyPath) { return Existing(root, keyPath) != nullptr; }

void SimRegDenyAccess(HKEY root, const char* keyPath, REGSAM denied) {
  std::shared_ptr<sim::RegKeyNode> key = Existing(root, keyPath);
  // Denied rights add up over calls; a missing key is left uncreated.
  if (key) key->denied |= denied;
}

// Splits at the last backslash, because a key is deleted through its parent: "A\B\C" gives parent
// "A\B" and name "C". A null or empty path, or one ending in a backslash, has no name and deletes
// nothing.
void SimRegDeleteKey(HKEY root, const char* keyPath) {
  const std::string path(keyPath ? keyPath : "");
  const size_t cut = path.find_last_of('\\');
  const std::string parentPath = cut == std::string::npos ? std::string() : path.substr(0, cut);
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  std::shared_ptr<sim::RegKeyNode> parent = Existing(root, parentPath.c_str());
  if (parent && !name.empty()) sim::DeleteKey(parent, name);
}
