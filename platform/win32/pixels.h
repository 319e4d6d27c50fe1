// 32-bit pixels (0xAARRGGBB, rows top first) stretched onto a device context, each pixel a crisp
// rectangle: the window's frame and the printed pictures.
#pragma once

#include <windows.h>

#include <cstdint>

namespace kvelan::platform {

// True when the device took them.
inline bool StretchPixels(HDC dc, const uint32_t* pixels, int width, int height, int left, int top,
                          int destWidth, int destHeight) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows top first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetStretchBltMode(dc, COLORONCOLOR);
  return StretchDIBits(dc, left, top, destWidth, destHeight, 0, 0, width, height, pixels, &info,
                       DIB_RGB_COLORS, SRCCOPY) != static_cast<int>(GDI_ERROR);
}

}  // namespace kvelan::platform
