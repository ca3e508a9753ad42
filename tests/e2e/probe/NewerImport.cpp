// A program that imports a call Windows 2000 and XP lack, so the import
// check can be seen to catch one. Declared here: the Windows 2000 headers
// rightly hide it.
#include <windows.h>

extern "C" __declspec(dllimport) ULONGLONG WINAPI GetTickCount64(void);

int main() { return GetTickCount64() == 0 ? 1 : 0; }
