#include "BitmapPixels.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace birlo::bench {
namespace {

// A 24-bit screen shows the pictures' colours exactly; this allows only for rounding.
constexpr int kChannelTolerance = 2;

std::uint32_t Little16(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8;
}

std::uint32_t Little32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return Little16(bytes, offset) | Little16(bytes, offset + 2) << 16;
}

}  // namespace

bool Colour::CloseTo(Colour other) const {
  return std::abs(red - other.red) <= kChannelTolerance &&
         std::abs(green - other.green) <= kChannelTolerance &&
         std::abs(blue - other.blue) <= kChannelTolerance;
}

BitmapPixels::BitmapPixels(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  bytes_.assign(std::istreambuf_iterator<char>(stream), {});
  if (bytes_.size() < 54 || bytes_[0] != 'B' || bytes_[1] != 'M' || Little16(bytes_, 28) != 24) {
    throw std::runtime_error(file.string() + " is not a 24-bit bitmap file");
  }
  pixelsOffset_ = Little32(bytes_, 10);
  width_ = static_cast<int>(Little32(bytes_, 18));
  height_ = static_cast<int>(Little32(bytes_, 22));
  stride_ = (static_cast<std::size_t>(width_) * 3 + 3) / 4 * 4;
  if (width_ <= 0 || height_ <= 0 ||
      pixelsOffset_ + stride_ * static_cast<std::size_t>(height_) > bytes_.size()) {
    throw std::runtime_error(file.string() + " is not a bottom-up bitmap of its stated size");
  }
}

Colour BitmapPixels::At(int x, int y) const {
  const std::size_t row = static_cast<std::size_t>(height_ - 1 - y);
  const std::size_t at = pixelsOffset_ + row * stride_ + static_cast<std::size_t>(x) * 3;
  return {bytes_[at + 2], bytes_[at + 1], bytes_[at]};
}

}  // namespace birlo::bench
