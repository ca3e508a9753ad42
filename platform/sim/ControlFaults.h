// Making a named Win32 call of the stand-in fail.
#pragma once

#include <map>
#include <string>

#include "platform/sim/Win32Base.h"

// From the nth matching call on (1 = the next one), `count` calls of `call`
// (its Win32 name, "CreateFileA") fail with `error`; count -1 fails every one.
// When `subject` is given, only calls whose path, key path or value name
// contains it (letters without case) match. A call that returns a count
// (WriteFile) can be told to come up short instead of failing: see
// SimShortWrite in ControlFiles.h.
void SimFailCall(const char* call, const char* subject = nullptr, int nth = 1, int count = 1,
                 DWORD error = ERROR_ACCESS_DENIED);
void SimClearFaults();
// How often a call of that name has been made since the last reset.
int SimCallCount(const char* call);
// Every call that can be made to fail, by name, with how often it has been
// made since the last reset: a table of faults can tell which calls a run
// made that it does not know of.
std::map<std::string, int> SimCallCounts();
// How many calls an injected fault has failed since the last reset: a table
// that arms a fault can tell that it was a call the stand-in can fail.
int SimInjectedFailures();
