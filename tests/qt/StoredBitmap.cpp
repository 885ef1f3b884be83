#include "StoredBitmap.h"

#include "definition/Bitmap.h"

namespace birlo::testing {

QImage DecodeStoredBitmap(std::span<const std::byte> file) {
  const definition::Bitmap bitmap = definition::ReadBitmap(file, 0, "stored picture");
  const int width = static_cast<int>(bitmap.width);
  const int height = static_cast<int>(bitmap.height);
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    const std::size_t storedRow = static_cast<std::size_t>(height - 1 - y);  // bottom-up
    const std::byte* pixel = bitmap.pixels.data() + storedRow * bitmap.stride;
    for (int x = 0; x < width; ++x, pixel += 3) {
      image.setPixel(x, y,
                     qRgb(std::to_integer<int>(pixel[2]), std::to_integer<int>(pixel[1]),
                          std::to_integer<int>(pixel[0])));
    }
  }
  return image;
}

}  // namespace birlo::testing
