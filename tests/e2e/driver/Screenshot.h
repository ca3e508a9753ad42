// A picture of one window as it stands on the screen, frame and caption
// included, saved as a 24-bit BMP (the scripts turn it into PNG).
#pragma once
#include <windows.h>
#include <string>

bool SaveWindowPicture(HWND window, const std::string& path);
