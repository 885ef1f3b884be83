#pragma once
// A checked view of a stored picture's bitmap file: the one uncompressed, bottom-up, 24-bit
// layout that stored pictures use, with nothing between the two headers and the pixel rows.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "definition/DefinitionError.h"
#include "definition/WindowDefinition.h"

namespace birlo::definition {

inline constexpr std::size_t kBitmapHeadersSize = 54;  // file header 14, info header 40
inline constexpr std::uint32_t kBitmapMaxSide = 16384;

// Offsets of the header fields that vary from bitmap to bitmap.
inline constexpr std::size_t kBitmapFileSizeOffset = 2;
inline constexpr std::size_t kBitmapWidthOffset = 18;
inline constexpr std::size_t kBitmapHeightOffset = 22;
inline constexpr std::size_t kBitmapImageSizeOffset = 34;
inline constexpr std::size_t kBitmapXResolutionOffset = 38;
inline constexpr std::size_t kBitmapYResolutionOffset = 42;

// Bytes per stored row of a picture this wide: 3 a pixel, filled out to a multiple of 4.
constexpr std::uint64_t BitmapStride(std::uint64_t width) {
  return (width * 3 + 3) / 4 * 4;
}

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Bitmap {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::size_t stride = 0;  // bytes per stored row: 3 per pixel, filled out to a multiple of 4
  std::int32_t xPixelsPerMetre = 0;
  std::int32_t yPixelsPerMetre = 0;
  std::span<const std::byte> pixels;  // height rows of stride bytes, bottom row first, blue first

  // The colour at (x, y), counted from the top-left corner; std::out_of_range outside.
  Rgb At(int x, int y) const;
};

// Checks every header field and returns the view. Errors count offsets from fileOffset, the
// file's place in whatever holds it, and name their field as belonging to owner (may be empty).
Bitmap ReadBitmap(std::span<const std::byte> file, std::size_t fileOffset, std::string_view owner);

inline Bitmap ReadBitmap(const PictureBytes& picture) {
  return ReadBitmap(picture.bitmapFile, 0, "");
}

}  // namespace birlo::definition
