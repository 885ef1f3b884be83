/*
 * Validates a Windows bitmap file held inside a stored picture and builds a Bitmap that points at
 * its pixel rows. ReadBitmap checks the headers in a fixed order: first that the headers are all
 * present, then the "BM" tag, then the file size, then each fixed field. After that it reads the
 * two sides through ReadSide and requires the image size to match both the stride times the height
 * and the bytes left after the headers. Bitmap::At relies on these checks: rows are stored
 * bottom-up with three bytes per pixel in blue, green, red order.
 */
#include "definition/Bitmap.h"

#include <array>
#include <stdexcept>
#include <string>

#include "definition/ByteReader.h"

namespace birlo::definition {
namespace {

constexpr std::size_t kTypeOffset = 0;

// The fields that hold the same value in every stored picture.
struct FixedField {
  std::size_t offset;
  std::size_t width;
  std::string_view name;
  std::uint32_t value;
  // Appended to the mismatch message after the expected value; empty when the field needs no
  // reason.
  std::string_view why;
};

constexpr std::array kFixedFields{
    FixedField{6, 2, "bfReserved1", 0, ""},
    FixedField{8, 2, "bfReserved2", 0, ""},
    FixedField{10, 4, "bfOffBits", kBitmapHeadersSize, ": the pixel rows follow the headers"},
    FixedField{14, 4, "biSize", 40, ""},
    FixedField{26, 2, "biPlanes", 1, ""},
    FixedField{28, 2, "biBitCount", 24, ""},
    FixedField{30, 4, "biCompression", 0, ": uncompressed"},
    FixedField{46, 4, "biClrUsed", 0, ": no colour table"},
    FixedField{50, 4, "biClrImportant", 0, ": no colour table"},
};

// Reads the side as signed, so a stored 0xFFFFFF9C becomes -100 and is rejected. A negative height
// would mean top-down rows, which At does not handle.
std::uint32_t ReadSide(const ByteReader& reader, std::size_t offset, std::string_view field) {
  const auto side = static_cast<std::int32_t>(reader.U32(offset, field));
  if (side <= 0 || static_cast<std::uint32_t>(side) > kBitmapMaxSide) {
    throw reader.Error(field, offset,
                       "is " + std::to_string(side) + ", not from 1 to " +
                           std::to_string(kBitmapMaxSide) + " (rows run bottom-up)");
  }
  return static_cast<std::uint32_t>(side);
}

}  // namespace

// y counts from the top row. With height 4, y = 0 maps to stored row 3, and the pixel starts at 3
// * stride + x * 3.
Rgb Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= width ||
      static_cast<std::uint32_t>(y) >= height) {
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is outside the " + std::to_string(width) + " x " +
                            std::to_string(height) + " bitmap");
  }
  const std::size_t row = height - 1 - static_cast<std::size_t>(y);  // stored bottom-up
  const std::size_t at = row * stride + static_cast<std::size_t>(x) * 3;
  // Stored bytes are blue, green, red, so they are reordered into Rgb as red, green, blue.
  return {std::to_integer<std::uint8_t>(pixels[at + 2]),
          std::to_integer<std::uint8_t>(pixels[at + 1]), std::to_integer<std::uint8_t>(pixels[at])};
}

Bitmap ReadBitmap(std::span<const std::byte> file, std::size_t fileOffset, std::string_view owner) {
  const std::string boundary =
      "the end of the bitmap file (" + std::to_string(file.size()) + " bytes)";
  const ByteReader reader(file, file.size(), boundary, owner, fileOffset);
  // Every fixed-offset read below depends on the whole header block being present.
  reader.Need(0, kBitmapHeadersSize, "bitmap headers");

  if (reader.Text(kTypeOffset, 2, "bfType") != "BM") {
    throw reader.Error("bfType", kTypeOffset, "is not \"BM\"");
  }
  reader.ExpectU32(kBitmapFileSizeOffset, "bfSize", file.size(), ", the size of the file");
  for (const FixedField& field : kFixedFields) {
    if (field.width == 2) {
      reader.ExpectU16(field.offset, field.name, field.value, field.why);
    } else {
      reader.ExpectU32(field.offset, field.name, field.value, field.why);
    }
  }

  Bitmap bitmap;
  bitmap.width = ReadSide(reader, kBitmapWidthOffset, "biWidth");
  bitmap.height = ReadSide(reader, kBitmapHeightOffset, "biHeight");
  // The image size follows from the stored sides, so a file with any trailing bytes fails one of
  // the two checks below. For example, a stride of 12 and a height of 2 gives 24, and the file
  // must then be exactly the headers plus 24 bytes.
  bitmap.stride = static_cast<std::size_t>(BitmapStride(bitmap.width));
  const std::size_t imageSize = bitmap.stride * bitmap.height;
  reader.ExpectU32(kBitmapImageSizeOffset, "biSizeImage", imageSize, ", the rows times the stride");
  // Need above guarantees the file is at least the header size, so this subtraction cannot wrap.
  reader.Expect(kBitmapImageSizeOffset, "biSizeImage", imageSize, file.size() - kBitmapHeadersSize,
                ", the bytes that follow the headers");
  // The resolutions are kept as stored; no range is enforced on them.
  bitmap.xPixelsPerMetre =
      static_cast<std::int32_t>(reader.U32(kBitmapXResolutionOffset, "biXPelsPerMeter"));
  bitmap.yPixelsPerMetre =
      static_cast<std::int32_t>(reader.U32(kBitmapYResolutionOffset, "biYPelsPerMeter"));
  bitmap.pixels = reader.Bytes(kBitmapHeadersSize, imageSize, "pixel rows");
  return bitmap;
}

}  // namespace birlo::definition
