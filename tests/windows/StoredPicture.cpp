#include "StoredPicture.h"

#include <string>

#include "FileBytes.h"
#include "HostPath.h"

namespace birlo::windows_tests {

StoredPicture::StoredPicture(std::string_view name) {
  const FileBytes file =
      FileBytes::Read(HostPath(std::string(BIRLO_PICTURES_DIR) + "/" + std::string(name) + ".bmp"));
  const auto bytes = file.Bytes(0, file.Size(), "the bitmap file");
  file_.assign(bytes.begin(), bytes.end());
  bitmap_ = definition::ReadBitmap(file_, 0, name);
}

std::uint32_t StoredPicture::At(int x, int y) const {
  const definition::Rgb pixel = bitmap_.At(x, y);
  return std::uint32_t{pixel.red} << 16 | std::uint32_t{pixel.green} << 8 | pixel.blue;
}

}  // namespace birlo::windows_tests
