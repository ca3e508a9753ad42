// The process entry point. Linked into the program only, never into tests.
#include "platform/framework/App.h"
#include "platform/framework/DllSearch.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  // First thing: nothing may be loaded from beside the exe before this.
  LimitDllSearch();
  return AfxWinMain(hInstance);
}
