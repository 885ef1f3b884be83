/*
 * Reads the picture with definition::ReadBitmap and copies it pixel by pixel, through Bitmap::At,
 * into an RGB32 QImage of the same width and height.
 */
#include "StoredBitmap.h"

#include "definition/Bitmap.h"

namespace birlo::testing {

QImage DecodeStoredBitmap(std::span<const std::byte> file) {
  const definition::Bitmap bitmap = definition::ReadBitmap(file, 0, "stored picture");
  const int width = static_cast<int>(bitmap.width);
  const int height = static_cast<int>(bitmap.height);
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const definition::Rgb pixel = bitmap.At(x, y);
      // qRgb sets alpha to 255, so every pixel is written opaque.
      image.setPixel(x, y, qRgb(pixel.red, pixel.green, pixel.blue));
    }
  }
  return image;
}

}  // namespace birlo::testing
