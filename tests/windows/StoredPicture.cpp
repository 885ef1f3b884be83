/*
 * Loads a picture's .bmp from the pictures folder, decodes it with definition::ReadBitmap, and
 * gives its pixels packed as 0xRRGGBB, the same form ScreenImage uses.
 */
#include "StoredPicture.h"

#include <string>

#include "HostPath.h"

namespace birlo::windows_tests {

StoredPicture::StoredPicture(std::string_view name) {
  file_ = ReadHostFile(std::string(BIRLO_PICTURES_DIR) + "/" + std::string(name) + ".bmp");
  bitmap_ = definition::ReadBitmap(file_, 0, name);
}

std::uint32_t StoredPicture::At(int x, int y) const {
  const definition::Rgb pixel = bitmap_.At(x, y);
  return std::uint32_t{pixel.red} << 16 | std::uint32_t{pixel.green} << 8 | pixel.blue;
}

}  // namespace birlo::windows_tests
