#pragma once
// The pixel colours of a 24-bit bitmap file, read whole: what the outfit pictures look like, to
// know what the screen should show.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace birlo::bench {

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool CloseTo(Colour other) const;
};

class BitmapPixels {
 public:
  explicit BitmapPixels(const std::filesystem::path& file);
  int width() const { return width_; }
  int height() const { return height_; }
  Colour At(int x, int y) const;  // from the top-left corner

 private:
  std::vector<std::uint8_t> bytes_;
  int width_ = 0;
  int height_ = 0;
  std::size_t stride_ = 0;
  std::size_t pixelsOffset_ = 0;
};

}  // namespace birlo::bench
