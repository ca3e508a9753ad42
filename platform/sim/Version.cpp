// version.dll's three calls the program looks up at run time. They read the
// version resource as Windows does: the PE file's resource tree, type
// RT_VERSION (16), name 1, its first language, and the VS_VERSIONINFO block
// it holds. Only the root query ("\") is modelled: the fixed file info.
#include <cstring>
#include <string>

#include "platform/sim/Faults.h"
#include "platform/sim/Modules.h"
#include "platform/sim/Win32.h"

namespace {

const size_t kLargestFileRead = 16 * 1024 * 1024;  // fixtures are a few hundred bytes

DWORD Dword(const std::string& data, size_t at) {
  if (at + 4 > data.size()) return 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data.data()) + at;
  return static_cast<DWORD>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24));
}
WORD Word(const std::string& data, size_t at) {
  if (at + 2 > data.size()) return 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data.data()) + at;
  return static_cast<WORD>(p[0] | (p[1] << 8));
}

// The whole file through the stand-in's own file calls, so sharing, folders
// and injected faults act as they do on any other read.
bool ReadWholeFile(LPCSTR path, std::string* data) {
  HANDLE file =
      CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char block[4096];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(file, block, sizeof block, &got, nullptr) != FALSE) && got > 0) {
    data->append(block, got);
    if (data->size() > kLargestFileRead) break;
  }
  CloseHandle(file);
  return ok;
}

// A PE image's sections map virtual addresses to file offsets.
struct Image {
  const std::string& data;
  size_t sections = 0;
  WORD sectionCount = 0;

  bool RvaToOffset(DWORD rva, DWORD size, size_t* offset) const {
    for (WORD i = 0; i < sectionCount; ++i) {
      const size_t s = sections + 40u * i;
      const DWORD va = Dword(data, s + 12), raw = Dword(data, s + 16), at = Dword(data, s + 20);
      if (rva >= va && rva - va < raw && size <= raw - (rva - va)) {
        *offset = static_cast<size_t>(at) + (rva - va);
        return *offset + size <= data.size();
      }
    }
    return false;
  }
};

// The entry of a resource directory with that id, or with id 0 its first
// entry (the first language). Returns the entry's data field.
bool FindEntry(const std::string& data, size_t dir, WORD id, DWORD* target) {
  if (dir + 16 > data.size()) return false;
  const WORD named = Word(data, dir + 12), ids = Word(data, dir + 14);
  for (WORD i = 0; i < ids; ++i) {
    const size_t entry = dir + 16 + 8u * (named + i);
    if (entry + 8 > data.size()) return false;
    if (id == 0 || (Dword(data, entry) & 0x7FFFFFFF) == id) {
      *target = Dword(data, entry + 4);
      return true;
    }
  }
  return false;
}

// The version block of a PE file: its offset and size in data.
bool FindVersionBlock(const std::string& data, size_t* at, DWORD* size) {
  if (data.size() < 64 || data[0] != 'M' || data[1] != 'Z') return false;
  const size_t pe = Dword(data, 0x3C);
  if (pe + 24 > data.size() || data.compare(pe, 4, std::string("PE\0\0", 4)) != 0) return false;
  const size_t optional = pe + 24;
  const WORD magic = Word(data, optional);
  const size_t directories = optional + (magic == 0x20B ? 112 : magic == 0x10B ? 96 : 0);
  if (directories == optional) return false;
  if (Dword(data, directories - 4) <= 2) return false;  // no resource directory
  Image image{data, optional + Word(data, pe + 20), Word(data, pe + 6)};
  const DWORD resourceRva = Dword(data, directories + 16);
  size_t root = 0;
  if (resourceRva == 0 || !image.RvaToOffset(resourceRva, 16, &root)) return false;
  DWORD entry = 0;
  const WORD path[] = {16, 1, 0};  // RT_VERSION, VS_VERSION_INFO, first language
  size_t dir = root;
  for (WORD id : path) {
    if (!FindEntry(data, dir, id, &entry)) return false;
    const bool isDirectory = (entry & 0x80000000u) != 0;
    if (isDirectory != (id != 0)) return false;
    dir = root + (entry & 0x7FFFFFFF);
  }
  const DWORD blockRva = Dword(data, dir), blockSize = Dword(data, dir + 4);
  if (dir + 16 > data.size() || blockSize < 6) return false;
  if (!image.RvaToOffset(blockRva, blockSize, at)) return false;
  *size = blockSize;
  return true;
}

bool VersionBlock(LPCSTR path, std::string* block) {
  std::string data;
  if (!path || !ReadWholeFile(path, &data)) return false;
  size_t at = 0;
  DWORD size = 0;
  if (!FindVersionBlock(data, &at, &size)) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return false;
  }
  block->assign(data, at, size);
  return true;
}

// Room for the block and for the ANSI copy Windows keeps beside it.
DWORD WINAPI SimGetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle) {
  if (lpdwHandle) *lpdwHandle = 0;
  if (SimFaultHit("GetFileVersionInfoSizeA", lptstrFilename)) return 0;
  std::string block;
  if (!VersionBlock(lptstrFilename, &block)) return 0;
  return static_cast<DWORD>(block.size() * 2 + 4);
}

BOOL WINAPI SimGetFileVersionInfoA(LPCSTR lptstrFilename, DWORD, DWORD dwLen, LPVOID lpData) {
  if (SimFaultHit("GetFileVersionInfoA", lptstrFilename)) return FALSE;
  std::string block;
  if (!lpData || !VersionBlock(lptstrFilename, &block)) return FALSE;
  std::memset(lpData, 0, dwLen);
  std::memcpy(lpData, block.data(), block.size() < dwLen ? block.size() : dwLen);
  return TRUE;
}

// The root of a VS_VERSIONINFO: wLength, wValueLength, wType, the key
// "VS_VERSION_INFO" in UTF-16, padding to 32 bits, then the value.
BOOL WINAPI SimVerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, PUINT puLen) {
  if (SimFaultHit("VerQueryValueA", lpSubBlock)) return FALSE;
  if (!pBlock || !lpSubBlock || std::strcmp(lpSubBlock, "\\") != 0) return FALSE;
  const unsigned char* block = static_cast<const unsigned char*>(pBlock);
  const WORD length = static_cast<WORD>(block[0] | (block[1] << 8));
  const WORD valueLength = static_cast<WORD>(block[2] | (block[3] << 8));
  const size_t keyEnd = 6 + 2 * (std::strlen("VS_VERSION_INFO") + 1);
  const size_t value = (keyEnd + 3) & ~static_cast<size_t>(3);
  if (value + valueLength > length) return FALSE;
  if (lplpBuffer) *lplpBuffer = const_cast<unsigned char*>(block + value);
  if (puLen) *puLen = valueLength;
  return TRUE;
}

struct Export {
  const char* name;
  FARPROC proc;
};

template <class Fn>
FARPROC AsProc(Fn fn) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(fn));
}

}  // namespace

namespace sim {

FARPROC VersionExport(const char* name) {
  const Export exports[] = {
      {"GetFileVersionInfoSizeA", AsProc(&SimGetFileVersionInfoSizeA)},
      {"GetFileVersionInfoA", AsProc(&SimGetFileVersionInfoA)},
      {"VerQueryValueA", AsProc(&SimVerQueryValueA)},
  };
  for (const Export& e : exports)
    if (name && std::strcmp(e.name, name) == 0) return e.proc;
  return nullptr;
}

}  // namespace sim
