/*
 * Reads a bitmap file whole, hands it to ReadBitmap, and gives back pixel colours in the
 * benchmark's own Colour type, compared with a small slack.
 */
#include "BitmapPixels.h"

#include <cstdlib>
#include <fstream>

namespace birlo::bench {
namespace {

// A 24-bit screen shows the pictures' colours exactly; this allows only for rounding.
constexpr int kChannelTolerance = 2;

}  // namespace

bool Colour::CloseTo(Colour other) const {
  // Each channel may differ by at most 2, so red 200 matches 202 but not 203.
  return std::abs(red - other.red) <= kChannelTolerance &&
         std::abs(green - other.green) <= kChannelTolerance &&
         std::abs(blue - other.blue) <= kChannelTolerance;
}

BitmapPixels::BitmapPixels(const std::filesystem::path& file) {
  // The buffer is sized to the file first so that one read fills it; ReadBitmap then parses it
  // from offset 0.
  bytes_.resize(std::filesystem::file_size(file));
  std::ifstream(file, std::ios::binary)
      .read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
  bitmap_ = definition::ReadBitmap(bytes_, 0, file.string());
}

Colour BitmapPixels::At(int x, int y) const {
  const definition::Rgb pixel = bitmap_.At(x, y);
  return {pixel.red, pixel.green, pixel.blue};
}

}  // namespace birlo::bench
