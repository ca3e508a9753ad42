// The control for the canaries. It imports what the setup program imports
// (kernel32, user32, gdi32, advapi32, msvcrt), so that run with no names it
// shows which canaries Wine's own system DLLs pull in; given names, it loads
// each by its bare name, the way a careless program does, and the canaries
// must report it.
#include <windows.h>

int main(int argc, char** argv) {
  // Never true; it keeps the imports the setup program has.
  if (argc < 0) {
    GetStockObject(SYSTEM_FONT);
    GetSystemMetrics(SM_CXICON);
    RegCloseKey(HKEY_CURRENT_USER);
  }
  for (int i = 1; i < argc; ++i) LoadLibraryA(argv[i]);
  return 0;
}
