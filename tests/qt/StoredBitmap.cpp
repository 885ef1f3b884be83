#include "StoredBitmap.h"

#include <cstdint>
#include <stdexcept>

namespace birlo::testing {
namespace {

constexpr std::size_t kPixelRowsOffset = 54;

std::uint32_t LittleEndian(std::span<const std::byte> file, std::size_t offset, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    value =
        (value << 8) | std::to_integer<std::uint32_t>(file[offset + static_cast<std::size_t>(i)]);
  }
  return value;
}

}  // namespace

QImage DecodeStoredBitmap(std::span<const std::byte> file) {
  if (file.size() < kPixelRowsOffset || LittleEndian(file, 10, 4) != kPixelRowsOffset ||
      LittleEndian(file, 28, 2) != 24 || LittleEndian(file, 30, 4) != 0) {
    throw std::runtime_error("not an uncompressed 24-bit bitmap with rows after the headers");
  }
  const auto width = static_cast<std::int32_t>(LittleEndian(file, 18, 4));
  const auto height = static_cast<std::int32_t>(LittleEndian(file, 22, 4));
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  if (width <= 0 || height <= 0 ||
      file.size() < kPixelRowsOffset + stride * static_cast<std::size_t>(height)) {
    throw std::runtime_error("not a bottom-up bitmap whose rows fit in the file");
  }
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    const std::size_t storedRow = static_cast<std::size_t>(height - 1 - y);
    const std::byte* pixel = file.data() + kPixelRowsOffset + storedRow * stride;
    for (int x = 0; x < width; ++x, pixel += 3) {
      image.setPixel(x, y,
                     qRgb(std::to_integer<int>(pixel[2]), std::to_integer<int>(pixel[1]),
                          std::to_integer<int>(pixel[0])));
    }
  }
  return image;
}

}  // namespace birlo::testing
