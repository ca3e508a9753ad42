/*
 * Copies the window's rectangle from the screen into a bitmap in memory and writes that out as a
 * BMP: file header, info header, pixels. Whatever covers the window is copied too, so it must be
 * in front and on the screen.
 */
#include "Screenshot.h"

#include <cstdio>
#include <vector>

bool SaveWindowPicture(HWND window, const std::string& path) {
  RECT rect;
  if (!GetWindowRect(window, &rect)) return false;
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return false;

  // Read from the screen, not from the window, so that the caption and
  // frame come out as drawn.
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as BMP files store it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = false;
  if (picture) {
    HGDIOBJ old = SelectObject(memory, picture);
    ok = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY) != 0;
    // GDI may queue drawing calls; the flush completes the copy before the pixels are read
    // straight from memory.
    GdiFlush();
    SelectObject(memory, old);
  }
  // BMP rows are padded to a multiple of four bytes: a width of 130 needs 390 bytes and takes 392.
  DWORD stride = (DWORD(width) * 3 + 3) & ~3u;
  DWORD imageSize = stride * DWORD(height);
  if (ok) {
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageSize;
    FILE* out = std::fopen(path.c_str(), "wb");
    ok = out && std::fwrite(&file, sizeof file, 1, out) == 1 &&
         std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
         std::fwrite(bits, imageSize, 1, out) == 1;
    // The file is closed even after a failed write, and a failed close counts as failure since
    // buffered data is written then.
    if (out) ok = std::fclose(out) == 0 && ok;
  }
  // The pixels belong to the bitmap, so it must outlive the writing above.
  if (picture) DeleteObject(picture);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return ok;
}
