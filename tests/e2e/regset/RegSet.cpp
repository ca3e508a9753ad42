// Writes a registry value with exactly the bytes given, as some installers
// leave them: without a terminating NUL, of an unexpected type, or oversized.
// `reg add` always adds the NUL, so it cannot make these.
//
//   qm_regset KEY NAME TYPE HEXBYTES   under HKEY_LOCAL_MACHINE (a 32-bit
//                                      program: the 32-bit view)
//   qm_regset --delete KEY             remove the key with everything below it
//   TYPE: sz, expand_sz, multi_sz, dword, binary
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool ParseHex(const char* text, std::vector<BYTE>& bytes) {
  size_t length = std::strlen(text);
  if (length % 2) return false;
  for (size_t i = 0; i < length; i += 2) {
    unsigned value = 0;
    if (std::sscanf(text + i, "%2x", &value) != 1) return false;
    bytes.push_back(BYTE(value));
  }
  return true;
}

bool ParseType(const std::string& name, DWORD& type) {
  const struct {
    const char* name;
    DWORD type;
  } kTypes[] = {
      {"sz", REG_SZ},       {"expand_sz", REG_EXPAND_SZ}, {"multi_sz", REG_MULTI_SZ},
      {"dword", REG_DWORD}, {"binary", REG_BINARY},
  };
  for (const auto& known : kTypes)
    if (name == known.name) {
      type = known.type;
      return true;
    }
  return false;
}

LONG DeleteTree(HKEY parent, const char* path) {
  HKEY key;
  LONG result = RegOpenKeyExA(parent, path, 0, KEY_ALL_ACCESS, &key);
  if (result != ERROR_SUCCESS) return result;
  char name[256];
  for (;;) {
    DWORD size = sizeof name;
    if (RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    if (DeleteTree(key, name) != ERROR_SUCCESS) break;
  }
  RegCloseKey(key);
  return RegDeleteKeyA(parent, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--delete") == 0) {
    LONG result = DeleteTree(HKEY_LOCAL_MACHINE, argv[2]);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? 0 : 1;
  }
  DWORD type = 0;
  std::vector<BYTE> bytes;
  if (argc != 5 || !ParseType(argv[3], type) || !ParseHex(argv[4], bytes)) {
    std::fprintf(stderr, "usage: qm_regset KEY NAME TYPE HEXBYTES | --delete KEY\n");
    return 2;
  }
  HKEY key;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, argv[1], 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    std::fprintf(stderr, "qm_regset: cannot create %s\n", argv[1]);
    return 1;
  }
  LONG result = RegSetValueExA(key, argv[2], 0, type, bytes.empty() ? nullptr : bytes.data(),
                               DWORD(bytes.size()));
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) {
    std::fprintf(stderr, "qm_regset: cannot set %s\n", argv[2]);
    return 1;
  }
  return 0;
}
