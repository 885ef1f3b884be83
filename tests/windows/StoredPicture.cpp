#include "StoredPicture.h"

#include <stdexcept>
#include <string>

#include "HostPath.h"

namespace birlo::windows_tests {

StoredPicture::StoredPicture(std::string_view name) {
  file_ = ReadHostFile(std::string(BIRLO_PICTURES_DIR) + "/" + std::string(name) + ".bmp");
  bitmap_ = definition::ReadBitmap(file_, 0, name);
}

std::uint32_t StoredPicture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
    throw std::out_of_range("a pixel outside the picture");
  }
  const std::size_t row = bitmap_.height - 1 - static_cast<std::size_t>(y);  // stored bottom-up
  const std::size_t at = row * bitmap_.stride + static_cast<std::size_t>(x) * 3;
  return std::to_integer<std::uint32_t>(bitmap_.pixels[at + 2]) << 16 |
         std::to_integer<std::uint32_t>(bitmap_.pixels[at + 1]) << 8 |
         std::to_integer<std::uint32_t>(bitmap_.pixels[at]);
}

}  // namespace birlo::windows_tests
