/*
 * Builds an RGB32 image of the asked size, cut to the stored bitmap's size, row by row. Each image
 * row reads the stored row counted from the bottom, three bytes per pixel.
 */
#include "TopLeftPart.h"

#include <cstddef>

namespace birlo::runtime::qt {

QImage ConvertTopLeftPart(const definition::Bitmap& stored, QSize part) {
  // For example, a 200×50 part of a 120×80 picture gives 120×50.
  const QSize converted =
      part.boundedTo(QSize(static_cast<int>(stored.width), static_cast<int>(stored.height)));
  QImage image(converted, QImage::Format_RGB32);
  // Allocation failure leaves a null image, and the caller gets it as is.
  if (image.isNull()) return image;
  const auto width = static_cast<std::size_t>(converted.width());
  const auto bytesPerLine = static_cast<std::size_t>(image.bytesPerLine());
  uchar* const first = image.bits();
  for (int y = 0; y < converted.height(); ++y) {
    // Stored rows run bottom-up; the padding at the end of each is never read.
    const std::size_t storedRow = stored.height - 1 - static_cast<std::size_t>(y);
    const std::byte* from = stored.pixels.data() + storedRow * stored.stride;
    auto* to = reinterpret_cast<QRgb*>(first + static_cast<std::size_t>(y) * bytesPerLine);
    for (std::size_t x = 0; x < width; ++x, from += 3) {
      // Stored bytes run blue, green, red; qRgb takes red first and makes the pixel opaque.
      to[x] = qRgb(std::to_integer<int>(from[2]), std::to_integer<int>(from[1]),
                   std::to_integer<int>(from[0]));
    }
  }
  return image;
}

}  // namespace birlo::runtime::qt
