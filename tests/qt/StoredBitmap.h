#pragma once
// Reads a stored picture's bitmap file by hand, apart from the backend's decoder, so the two can
// be checked against each other.

#include <QImage>
#include <cstddef>
#include <span>

namespace birlo::testing {

// The picture as it looks: top row first. Throws on a file that is not an uncompressed
// bottom-up 24-bit bitmap with the pixel rows right after the two headers.
QImage DecodeStoredBitmap(std::span<const std::byte> file);

}  // namespace birlo::testing
