/*
 * Keeps the registry as a tree of shared nodes. RootKey makes a root when it is first asked for,
 * and WalkKey goes down from any node, adding missing keys on request. DeleteKey marks a subtree
 * before unlinking it, so a holder of one of its nodes can still read the deleted flag.
 */
#include "platform/sim/Hive.h"

#include <vector>

namespace sim {
namespace {

struct Root {
  HKEY handle;
  const char* name;
};

// The two the program and its tests use.
const Root kRoots[] = {
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
};

std::map<HKEY, std::shared_ptr<RegKeyNode>>& Roots() {
  static std::map<HKEY, std::shared_ptr<RegKeyNode>> roots;
  return roots;
}

void MarkDeleted(RegKeyNode* key) {
  key->deleted = true;
  for (auto& child : key->children) MarkDeleted(child.second.get());
}

}  // namespace

// Folds only A to Z, so other letters compare by their exact bytes. Null gives an empty name.
std::string LowerName(const char* name) {
  std::string r(name ? name : "");
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

std::shared_ptr<RegKeyNode> RootKey(HKEY root) {
  for (const Root& r : kRoots) {
    if (r.handle != root) continue;
    // A reference into the map, so the node made below is stored for the next call.
    std::shared_ptr<RegKeyNode>& node = Roots()[root];
    if (!node) {
      node = std::make_shared<RegKeyNode>();
      node->path = r.name;
    }
    return node;
  }
  return nullptr;
}

std::shared_ptr<RegKeyNode> WalkKey(const std::shared_ptr<RegKeyNode>& from, const char* keyPath,
                                    bool create) {
  std::shared_ptr<RegKeyNode> key = from;
  const std::string path(keyPath ? keyPath : "");
  size_t i = 0;
  while (key && i < path.size()) {
    size_t j = path.find('\\', i);
    if (j == std::string::npos) j = path.size();
    const std::string name = path.substr(i, j - i);
    // Steps past the separator. For "a\b" i goes 0, 2, 4, and 4 is beyond the length 3, which ends
    // the loop.
    i = j + 1;
    if (name.empty()) continue;
    auto it = key->children.find(LowerName(name.c_str()));
    if (it != key->children.end()) {
      key = it->second;
    } else if (create) {
      auto child = std::make_shared<RegKeyNode>();
      child->path = key->path + "\\" + name;
      key->children[LowerName(name.c_str())] = child;
      key = child;
    } else {
      key = nullptr;
    }
  }
  return key;
}

void DeleteKey(const std::shared_ptr<RegKeyNode>& parent, const std::string& name) {
  auto it = parent->children.find(LowerName(name.c_str()));
  if (it == parent->children.end()) return;
  // Must come before the erase, which may free the node.
  MarkDeleted(it->second.get());
  parent->children.erase(it);
}

void ResetHive() { Roots().clear(); }

}  // namespace sim
