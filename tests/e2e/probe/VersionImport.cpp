// A program that imports version.dll, so the import check can be seen to
// refuse a DLL the loader would take from beside the exe.
#include <windows.h>

int main() {
  DWORD handle = 0;
  return GetFileVersionInfoSizeA("acad.exe", &handle) == 0 ? 1 : 0;
}
