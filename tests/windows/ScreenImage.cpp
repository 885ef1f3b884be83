/*
 * Capture copies a screen rectangle into a 32-bit top-down DIB section. It reads the pixels out
 * and frees every GDI object before it reports a failed copy. At then gives a pixel by its
 * position in the rectangle.
 */
#include "ScreenImage.h"

#include <cstring>
#include <stdexcept>

namespace birlo::windows_tests {

ScreenImage ScreenImage::Capture(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;

  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) {
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    throw std::runtime_error("cannot make a bitmap for a screen capture");
  }
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  const bool copied =
      BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT);
  // GDI may still be writing to the section, so it is flushed before the bits are read.
  GdiFlush();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  std::memcpy(pixels.data(), bits, pixels.size() * sizeof(std::uint32_t));
  // A 32-bit BI_RGB pixel lies in memory as blue, green, red and an unused byte, so as a
  // little-endian word it reads 0xXXRRGGBB; the mask clears the unused byte.
  for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!copied) throw std::runtime_error("cannot copy from the screen");
  return ScreenImage(width, height, std::move(pixels));
}

std::uint32_t ScreenImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("a pixel outside the captured rectangle");
  }
  // Rows are stored one after another, so with a width of 10 the pixel (3, 2) is at index 23.
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

}  // namespace birlo::windows_tests
