// How much of its stack the product's main thread has used so far.
#pragma once
#include <windows.h>
#include <string>

struct StackUse {
  SIZE_T used;      // from the top down to the deepest byte ever written
  SIZE_T reserved;  // the whole stack, as the exe's header asked for it
};

// False, with the reason, when the stack cannot be found or read.
bool ReadStackUse(HANDLE process, HANDLE thread, StackUse* use, std::string* why);
