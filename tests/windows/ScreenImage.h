#pragma once
// What the display shows in a rectangle of the screen, read back through the screen's device
// context, as 0xRRGGBB pixels.

#include <windows.h>

#include <cstdint>
#include <vector>

namespace birlo::windows_tests {

class ScreenImage {
 public:
  static ScreenImage Capture(const RECT& area);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // x and y count from the captured rectangle's top-left corner.
  std::uint32_t At(int x, int y) const;

 private:
  ScreenImage(int width, int height, std::vector<std::uint32_t> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}

  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;  // rows top down
};

}  // namespace birlo::windows_tests
