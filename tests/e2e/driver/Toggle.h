// Quick Back and Next clicks, as fast as the pages answer.
#pragma once
#include <windows.h>
#include <string>

// From the ready page: Back, wait for the welcome page, Next, wait for the
// ready page, `times` times over. Each wait is bounded by timeoutMs; on
// failure, why says which click was not answered.
bool ToggleBackNext(DWORD processId, int times, DWORD timeoutMs, std::string* why);
