// A DLL that exists only in a test's current folder: whether LoadLibraryA
// finds it by its bare name tells whether the current folder is searched.
extern "C" __declspec(dllexport) int QmCanary() { return 1; }
