// Writing one REG_SZ value under HKEY_LOCAL_MACHINE.
#pragma once

#include "platform/win32.h"

// Writes data (with its NUL) as value `name` of an existing key. A key that
// is missing or may not be written is passed over: nothing is reported.
void WriteMachineString(LPCTSTR key, LPCTSTR name, LPCTSTR data);
