// The stand-in's registry: an in-memory tree of keys under the predefined
// roots. Names of keys and values compare without regard to case; values
// keep their type and exact bytes.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/sim/Win32Base.h"
#include "platform/sim/Win32Registry.h"

namespace sim {

struct RegValue {
  std::string name;  // as first written
  DWORD type = REG_NONE;
  std::string bytes;
};

struct RegKeyNode {
  std::string path;  // "HKEY_LOCAL_MACHINE\Software\...", as first written
  std::map<std::string, std::shared_ptr<RegKeyNode>> children;  // by lower-case name
  std::map<std::string, RegValue> values;                       // by lower-case name
  REGSAM denied = 0;
  bool deleted = false;
};

// A root by its predefined handle, null for any other value.
std::shared_ptr<RegKeyNode> RootKey(HKEY root);
// Walks keyPath below `from` ("a\b"; empty parts are passed over). With
// create, missing keys are made; else null when one is missing.
std::shared_ptr<RegKeyNode> WalkKey(const std::shared_ptr<RegKeyNode>& from, const char* keyPath,
                                    bool create);
// Marks the key and all below it deleted and unlinks it from its parent.
void DeleteKey(const std::shared_ptr<RegKeyNode>& parent, const std::string& name);
std::string LowerName(const char* name);
void ResetHive();

}  // namespace sim
