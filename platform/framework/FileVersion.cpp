#include "platform/framework/FileVersion.h"

#include <cstring>
#include <vector>

#include "platform/framework/Module.h"
#include "platform/framework/ProcLookup.h"

namespace {

typedef DWORD(WINAPI* GetFileVersionInfoSizeAFn)(LPCSTR lptstrFilename, LPDWORD lpdwHandle);
typedef BOOL(WINAPI* GetFileVersionInfoAFn)(LPCSTR lptstrFilename, DWORD dwHandle, DWORD dwLen,
                                            LPVOID lpData);
typedef BOOL(WINAPI* VerQueryValueAFn)(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer,
                                       PUINT puLen);

// A version block is a few kilobytes; a size past this is no such block.
const DWORD kLargestVersionBlock = 1024 * 1024;

// version.dll from the system folder, its own imports searched there too.
BOOL LoadVersionDll(CModule& module) {
  char path[MAX_PATH];
  const char name[] = "\\version.dll";
  const UINT folder = ::GetSystemDirectoryA(path, MAX_PATH);
  if (folder == 0 || folder + sizeof name > MAX_PATH) return FALSE;  // never a cut path
  std::memcpy(path + folder, name, sizeof name);
  return module.Load(path, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

BOOL GetFileRelease(LPCSTR path, WORD& major, WORD& minor) {
  CModule version;
  if (!LoadVersionDll(version)) return FALSE;
  auto getSize = LookupProc<GetFileVersionInfoSizeAFn>(version.Get(), "GetFileVersionInfoSizeA");
  auto getInfo = LookupProc<GetFileVersionInfoAFn>(version.Get(), "GetFileVersionInfoA");
  auto query = LookupProc<VerQueryValueAFn>(version.Get(), "VerQueryValueA");
  if (!getSize || !getInfo || !query) return FALSE;

  DWORD ignored = 0;
  const DWORD size = getSize(path, &ignored);
  if (size == 0 || size > kLargestVersionBlock) return FALSE;
  std::vector<BYTE> block(size);
  if (!getInfo(path, 0, size, block.data())) return FALSE;
  LPVOID value = nullptr;
  UINT length = 0;
  if (!query(block.data(), "\\", &value, &length) || !value || length < sizeof(VS_FIXEDFILEINFO))
    return FALSE;
  VS_FIXEDFILEINFO fixed;
  std::memcpy(&fixed, value, sizeof fixed);
  if (fixed.dwSignature != VS_FFI_SIGNATURE) return FALSE;
  major = HIWORD(fixed.dwFileVersionMS);
  minor = LOWORD(fixed.dwFileVersionMS);
  return TRUE;
}
