#pragma once
// Turns a stored picture's pixel rows into an image by hand, apart from the backend's decoder, so
// the two can be checked against each other.

#include <QImage>
#include <cstddef>
#include <span>

namespace birlo::testing {

// The picture as it looks: top row first. Throws DefinitionError on a file that is not a stored
// picture's bitmap.
QImage DecodeStoredBitmap(std::span<const std::byte> file);

}  // namespace birlo::testing
