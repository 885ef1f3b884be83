#pragma once
// The pixel colours of a 24-bit bitmap file, read whole and checked by the runtime's bitmap
// reader: what the outfit pictures look like, to know what the screen should show.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "definition/Bitmap.h"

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
  int width() const { return static_cast<int>(bitmap_.width); }
  int height() const { return static_cast<int>(bitmap_.height); }
  Colour At(int x, int y) const;  // from the top-left corner

 private:
  std::vector<std::byte> bytes_;
  definition::Bitmap bitmap_;
};

}  // namespace birlo::bench
