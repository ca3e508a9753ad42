// What each page must show: its controls in template order, with their
// texts byte for byte and whether they can be clicked.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// Problems found on the page; empty when it is as it should be.
std::vector<std::string> CheckPage(HWND page, const std::string& name);
