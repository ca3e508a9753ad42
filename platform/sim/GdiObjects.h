// GDI objects that the window part makes and drops (Gdi.cpp): the dialog
// manager's template fonts, and the pictures and icons of the resources.
#pragma once

#include "platform/sim/Win32Base.h"
#include "platform/sim/Win32Gdi.h"

namespace sim {

HFONT CreateInternalFont(const LOGFONTA& lf);
void DeleteInternalFont(HFONT font);
int LogPixelsY();
HBITMAP NewBitmap(int width, int height);
bool BitmapSize(HANDLE bitmap, int* width, int* height);  // false for no bitmap
HICON NewIcon(int resourceId, int width, int height, int bitsPerPixel);

}  // namespace sim
