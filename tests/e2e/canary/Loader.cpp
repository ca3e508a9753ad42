// The positive control for the canaries: it loads each named DLL by its bare
// name, the way a careless program does, so the canaries must report it.
#include <windows.h>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        LoadLibraryA(argv[i]);
    return 0;
}
