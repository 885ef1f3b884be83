// The seven stored pictures in the embedded definition: their prefix and bitmap headers, the copy
// that pic holds of bottomtop's, and the outfit pictures that the program was built from.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EmbeddedProgram.h"
#include "Form1Layout.h"
#include "definition/Bitmap.h"
#include "definition/DefinitionReader.h"

namespace birlo::definition::testing {
namespace {

// The bytes before the bitmap file: value length, picture magic and file length, four bytes each,
// as kHeaderFields lays them out.
constexpr std::size_t kPrefixSize = 12;
// The 14-byte file header and 40-byte info header; the pixel rows follow directly, as bfOffBits =
// 54 says.
constexpr std::size_t kHeadersSize = 54;
// 12 + 810,798 = 810,810: the prefix plus the whole bitmap file, whose bfSize is 810,798.
constexpr std::size_t kStoredPictureSize = 810'810;

// Picture boxes in kControls order; TheSixOutfitPicturesDiffer relies on pic being the last of
// them.
std::vector<const StoredControl*> PictureBoxes() {
  std::vector<const StoredControl*> boxes;
  for (const StoredControl& control : kControls) {
    if (control.kind == RecordKind::PictureBox) boxes.push_back(&control);
  }
  return boxes;
}

// The stored picture begins at PictureValueOffset with the value length as its first four bytes.
std::span<const std::byte> StoredPicture(const StoredControl& box) {
  return EmbeddedDefinition().subspan(PictureValueOffset(box), kStoredPictureSize);
}

// Skips 12 + 54 = 66 bytes, leaving the 810,744 bytes of pixel rows.
std::span<const std::byte> PixelRows(const StoredControl& box) {
  return StoredPicture(box).subspan(kPrefixSize + kHeadersSize);
}

// Offsets count from the start of the stored picture, so a bitmap field sits at its file offset
// plus 12; bfOffBits, at 10 in the file, is at 22.
struct HeaderField {
  std::size_t offset;  // in the stored picture
  std::size_t size;
  std::uint32_t value;
  std::string_view name;
};

// biSizeImage follows from the size: 542 pixels × 3 bytes = 1626, padded to 1628 per row, × 498
// rows = 810,744; adding the 54 header bytes gives bfSize 810,798.
constexpr std::array kHeaderFields{
    HeaderField{0, 4, kPictureValueLength, "value length"},
    HeaderField{4, 4, 0x0000746c, "picture magic"},
    HeaderField{8, 4, kPictureFileLength, "file length"},
    HeaderField{12, 2, 0x4d42, "bfType"},
    HeaderField{14, 4, 810'798, "bfSize"},
    HeaderField{18, 2, 0, "bfReserved1"},
    HeaderField{20, 2, 0, "bfReserved2"},
    HeaderField{22, 4, 54, "bfOffBits"},
    HeaderField{26, 4, 40, "biSize"},
    HeaderField{30, 4, 542, "biWidth"},
    HeaderField{34, 4, 498, "biHeight"},
    HeaderField{38, 2, 1, "biPlanes"},
    HeaderField{40, 2, 24, "biBitCount"},
    HeaderField{42, 4, 0, "biCompression"},
    HeaderField{46, 4, 810'744, "biSizeImage"},
    HeaderField{50, 4, 3780, "biXPelsPerMeter"},
    HeaderField{54, 4, 3780, "biYPelsPerMeter"},
    HeaderField{58, 4, 0, "biClrUsed"},
    HeaderField{62, 4, 0, "biClrImportant"},
};

TEST(StoredPictures, EachHoldsTheOutfitPictureFormat) {
  for (const StoredControl* box : PictureBoxes()) {
    const std::span<const std::byte> picture = StoredPicture(*box);
    for (const HeaderField& field : kHeaderFields) {
      SCOPED_TRACE(std::string(box->name) + " " + std::string(field.name));
      // LittleEndianAt reads field.size bytes, so 2-byte and 4-byte fields are both compared as
      // numbers.
      EXPECT_EQ(LittleEndianAt(picture, field.offset, field.size), field.value);
    }
  }
}

// The lengths agree with each other and with the bitmap, and stepping over the stored picture by
// its value length lands on the box's next property, its placement.
TEST(StoredPictures, LengthsAgreeAndDelimitThePicture) {
  for (const StoredControl* box : PictureBoxes()) {
    SCOPED_TRACE(std::string(box->name));
    const std::span<const std::byte> picture = StoredPicture(*box);
    const std::uint32_t valueLength = U32At(picture, 0);
    const std::uint32_t fileLength = U32At(picture, 8);
    // The value covers the magic and file length fields, 8 bytes, before the file itself.
    EXPECT_EQ(valueLength - fileLength, 8u);
    EXPECT_EQ(fileLength, U32At(picture, 14));
    EXPECT_EQ(U32At(picture, 22) + U32At(picture, 46), fileLength);
    // The value starts after its 4-byte length, so offset + 4 + 810,806 = offset + 810,810, the
    // first byte past the stored picture.
    EXPECT_EQ(U8At(EmbeddedDefinition(), PictureValueOffset(*box) + 4 + valueLength), 0x05);
  }
}

TEST(StoredPictures, AllShareTheirPrefixAndHeaders) {
  // Each box is compared with the first, so a mismatch is reported under the name of the box that
  // differs.
  const std::span<const std::byte> first = StoredPicture(*PictureBoxes().front());
  for (const StoredControl* box : PictureBoxes()) {
    SCOPED_TRACE(std::string(box->name));
    EXPECT_EQ(BytesAt(StoredPicture(*box), 0, kPrefixSize + kHeadersSize),
              BytesAt(first, 0, kPrefixSize + kHeadersSize));
  }
}

TEST(StoredPictures, PicHoldsItsOwnByteCopyOfBottomtop) {
  const std::span<const std::byte> pic = StoredPicture(kControls[9]);
  const std::span<const std::byte> bottomtop = StoredPicture(kControls[5]);
  ASSERT_EQ(kControls[9].name, "pic");
  ASSERT_EQ(kControls[5].name, "bottomtop");
  // Different addresses show two separate stored values rather than one shared range; equal ranges
  // show the bytes match throughout.
  EXPECT_NE(pic.data(), bottomtop.data());
  EXPECT_TRUE(std::equal(pic.begin(), pic.end(), bottomtop.begin(), bottomtop.end()));
}

TEST(StoredPictures, TheSixOutfitPicturesDiffer) {
  std::vector<const StoredControl*> outfits = PictureBoxes();
  // pic equals bottomtop byte for byte, so keeping it would make one pair fail.
  outfits.pop_back();  // pic
  for (std::size_t i = 0; i < outfits.size(); ++i) {
    for (std::size_t j = i + 1; j < outfits.size(); ++j) {
      // Only pixel rows are compared, since prefix and headers are the same in all boxes.
      const std::span<const std::byte> a = PixelRows(*outfits[i]);
      const std::span<const std::byte> b = PixelRows(*outfits[j]);
      EXPECT_FALSE(std::equal(a.begin(), a.end(), b.begin(), b.end()))
          << outfits[i]->name << " and " << outfits[j]->name;
    }
  }
}

// A file that cannot be opened yields an empty vector, which the size check below reports.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StoredPictures, EachIsTheBitmapFileItNames) {
  for (const StoredControl* box : PictureBoxes()) {
    SCOPED_TRACE(std::string(box->name));
    const std::vector<std::uint8_t> file =
        FileBytes(std::filesystem::path(BIRLO_PICTURES_DIR) / box->pictureFile);
    ASSERT_EQ(file.size(), kPictureFileLength);
    // The stored picture minus its 12-byte prefix must equal the file byte for byte.
    EXPECT_EQ(BytesAt(StoredPicture(*box), kPrefixSize, kPictureFileLength), file);
  }
}

TEST(StoredPictures, BitmapViewGivesThePixelRows) {
  const WindowDefinition model = ReadDefinition(EmbeddedDefinition(), kIdentifier1);
  // Control 9 is pic; its Picture value holds the bitmap file without the 12-byte prefix.
  const auto& picture = std::get<PictureBytes>(model.controls[9].Find(Property::Picture)->value);
  const Bitmap bitmap = ReadBitmap(picture);
  EXPECT_EQ(bitmap.width, 542u);
  EXPECT_EQ(bitmap.height, 498u);
  // 542 × 3 = 1626 bytes per row, rounded up to a multiple of four.
  EXPECT_EQ(bitmap.stride, 1628u);
  EXPECT_EQ(bitmap.xPixelsPerMetre, 3780);
  // The pixels point into the bitmap file itself, 54 bytes in, rather than into a copy.
  EXPECT_EQ(bitmap.pixels.data(), picture.bitmapFile.data() + kHeadersSize);
  EXPECT_EQ(bitmap.pixels.size(), 810'744u);
}

}  // namespace
}  // namespace birlo::definition::testing
