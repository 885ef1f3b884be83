// The bitmap checks that every stored picture passes: each header field, put wrong on its own in
// an otherwise valid 1 x 1 file, is named with its offset.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Refusal.h"
#include "definition/Bitmap.h"

namespace birlo::definition::testing {
namespace {

// Reads the fixture byte by byte; if the file is missing the vector is empty, and the size
// assertion in the test then fails.
std::vector<std::byte> PixelFile() {
  std::ifstream in(std::filesystem::path(BIRLO_FIXTURES_DIR) / "pixel.bmp", std::ios::binary);
  std::vector<std::byte> bytes;
  for (char c; in.get(c);) bytes.push_back(static_cast<std::byte>(c));
  return bytes;
}

// One spoiled file: how to spoil the valid pixel file, and the field and offset its refusal must
// name.
struct BadBitmap {
  std::string name;
  std::function<void(std::vector<std::byte>&)> spoil;
  std::string field;
  std::size_t offset;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const BadBitmap& bad, std::ostream* out) {
  *out << bad.name;
}

class BitmapRejects : public ::testing::TestWithParam<BadBitmap> {};

TEST_P(BitmapRejects, NamingTheFieldAndItsOffset) {
  std::vector<std::byte> file = PixelFile();
  // A 14-byte file header and a 40-byte info header, then one 3-byte pixel filled out to 4 bytes.
  ASSERT_EQ(file.size(), 58u);
  // The unspoiled file is read, so any refusal below comes from the spoil alone.
  ASSERT_NO_THROW(ReadBitmap(file, 0, ""));
  GetParam().spoil(file);
  ExpectRefused([&] { ReadBitmap(file, 0, ""); }, GetParam().field, GetParam().offset);
}

const auto kSet = [](std::size_t offset, std::uint32_t value, std::size_t size) {
  return [=](std::vector<std::byte>& bytes) { PutLittleEndian(bytes, offset, value, size); };
};

// Each case spoils one field. WidthThatTheRowsDoNotHold claims two pixels a row, which is 8 bytes
// with filling, where the file holds 4, and it is told as biSizeImage.
INSTANTIATE_TEST_SUITE_P(
    EveryHeaderField, BitmapRejects,
    ::testing::Values(BadBitmap{"Truncated", [](auto& bytes) { bytes.resize(53); },
                                "bitmap headers", 0},
                      BadBitmap{"NotBM", kSet(1, 'N', 1), "bfType", 0},
                      BadBitmap{"FileSize", kSet(2, 59, 4), "bfSize", 2},
                      BadBitmap{"Reserved1", kSet(6, 1, 2), "bfReserved1", 6},
                      BadBitmap{"Reserved2", kSet(8, 1, 2), "bfReserved2", 8},
                      BadBitmap{"ColourTableBeforePixels", kSet(10, 58, 4), "bfOffBits", 10},
                      BadBitmap{"InfoHeaderSize", kSet(14, 108, 4), "biSize", 14},
                      BadBitmap{"ZeroWidth", kSet(18, 0, 4), "biWidth", 18},
                      BadBitmap{"NegativeWidth", kSet(18, 0xffffffff, 4), "biWidth", 18},
                      BadBitmap{"AbsurdWidth", kSet(18, 16385, 4), "biWidth", 18},
                      BadBitmap{"TopDownRows", kSet(22, 0xffffffff, 4), "biHeight", 22},
                      BadBitmap{"Planes", kSet(26, 2, 2), "biPlanes", 26},
                      BadBitmap{"BitCount", kSet(28, 32, 2), "biBitCount", 28},
                      BadBitmap{"Compressed", kSet(30, 1, 4), "biCompression", 30},
                      BadBitmap{"ImageSize", kSet(34, 3, 4), "biSizeImage", 34},
                      BadBitmap{"WidthThatTheRowsDoNotHold", kSet(18, 2, 4), "biSizeImage", 34},
                      BadBitmap{"BytesAfterThePixels",
                                [](auto& bytes) {
                                  // bfSize is raised to match, so only the extra byte beyond the
                                  // pixels is left to refuse.
                                  bytes.push_back(std::byte{0});
                                  PutLittleEndian(bytes, 2, 59, 4);
                                },
                                "biSizeImage", 34},
                      BadBitmap{"ColoursUsed", kSet(46, 1, 4), "biClrUsed", 46},
                      BadBitmap{"ColoursImportant", kSet(50, 1, 4), "biClrImportant", 50}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(Bitmap, ErrorsCountFromTheFilesPlaceAndNameItsOwner) {
  std::vector<std::byte> file = PixelFile();
  PutLittleEndian(file, 28, 8, 2);
  // Offsets count from where the bitmap starts in its file, 1000 + 28 = 1028, and the owner is
  // added to the field name.
  ExpectRefused([&] { ReadBitmap(file, 1000, "the picture of control 4"); },
                "biBitCount of the picture of control 4", 1028);
}

// Rows are stored bottom-up, blue first, each filled out to a multiple of four bytes.
TEST(Bitmap, PixelsAreCountedFromTheTopLeftCorner) {
  // Two rows of two pixels follow the headers: 6 bytes each, filled out to 8.
  std::vector<std::byte> file = PixelFile();
  file.resize(kBitmapHeadersSize);
  const std::uint8_t rows[] = {
      0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xee, 0xee,  // the bottom row, then its filling
      0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0xee, 0xee,  // the top row
  };
  for (std::uint8_t value : rows) file.push_back(std::byte{value});
  // File size, width, height and image size are restated so the headers agree with the new rows.
  PutLittleEndian(file, kBitmapFileSizeOffset, kBitmapHeadersSize + sizeof rows, 4);
  PutLittleEndian(file, kBitmapWidthOffset, 2, 4);
  PutLittleEndian(file, kBitmapHeightOffset, 2, 4);
  PutLittleEndian(file, kBitmapImageSizeOffset, sizeof rows, 4);
  const Bitmap bitmap = ReadBitmap(file, 0, "");

  // Row 0 is the top row, stored second; its first pixel's bytes 0x11, 0x12, 0x13 are blue, green
  // and red, so red is 0x13.
  EXPECT_EQ(bitmap.At(0, 0), (Rgb{0x13, 0x12, 0x11}));
  EXPECT_EQ(bitmap.At(1, 0), (Rgb{0x16, 0x15, 0x14}));
  EXPECT_EQ(bitmap.At(0, 1), (Rgb{0x03, 0x02, 0x01}));
  EXPECT_EQ(bitmap.At(1, 1), (Rgb{0x06, 0x05, 0x04}));
  // One past each edge, either way, is out of range.
  for (const auto& [x, y] :
       {std::pair{-1, 0}, std::pair{0, -1}, std::pair{2, 0}, std::pair{0, 2}}) {
    EXPECT_THROW(bitmap.At(x, y), std::out_of_range) << x << ", " << y;
  }
}

}  // namespace
}  // namespace birlo::definition::testing
