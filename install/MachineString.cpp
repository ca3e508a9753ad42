/*
 * Sets one string value in a machine key, opened with no more than the right to set values.
 */
#include "install/MachineString.h"

#include <cstring>

#include "platform/framework/RegKey.h"

void WriteMachineString(LPCTSTR key, LPCTSTR name, LPCTSTR data) {
  CRegKey open;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_SET_VALUE, open.Receive()) != ERROR_SUCCESS)
    return;
  // REG_SZ sizes count bytes including the NUL: "abc" gives 4, empty text 1.
  DWORD size = static_cast<DWORD>(std::strlen(data) + 1);
  ::RegSetValueExA(open.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data), size);
}
