/*
 * Reads each picture file that a window's entries name from one folder, at most once, and keeps
 * its bytes in a map keyed by the name for later calls. Get rejects a file too short for the
 * headers, checks the header fields against the file's size and the window's PictureFormat before
 * the rows are read, then parses the whole file with ReadBitmap and compares its resolutions with
 * the format. Every failure becomes an InputError naming the path and, where there is one, the
 * byte offset of the wrong field. Paths reports the files read so far, in the map's name order.
 */
#include "PictureFiles.h"

#include <string>

#include "InputFile.h"
#include "definition/Bitmap.h"
#include "definition/ByteReader.h"
#include "definition/DefinitionError.h"

namespace birlo::formwriter {
namespace {

// The largest file that a stored picture can be: both sides at their most.
constexpr std::uint64_t kLargestPicture =
    definition::kBitmapHeadersSize +
    definition::BitmapStride(definition::kBitmapMaxSide) * definition::kBitmapMaxSide;

// Compares one stored field with the value the window's format requires; e.g. a biWidth of 40
// against a format width of 32 fails at the field's offset with "biWidth is 40, but the window's
// pictures have 32 pixels a row".
void CheckFormatField(const std::filesystem::path& path, std::size_t offset, std::string_view field,
                      std::int64_t value, std::int64_t expected, std::string_view what) {
  if (value != expected) {
    throw InputError::AtByte(path, offset,
                             std::string(field) + " is " + std::to_string(value) +
                                 ", but the window's pictures have " + std::to_string(expected) +
                                 " " + std::string(what));
  }
}

// What the headers alone tell, checked before the rest of the file is read: the file's size, and
// the window's picture format that fixes the size the file must have.
void CheckHeaders(const std::filesystem::path& path, std::span<const std::byte> headers,
                  std::uint64_t fileSize, const PictureFormat& format) {
  const definition::ByteReader fields(headers, definition::kBitmapHeadersSize,
                                      "the end of the bitmap headers", "");
  // bfSize must equal the size measured on disk, so a truncated or padded file fails here before
  // its rows are read.
  const std::uint32_t sizeField = fields.U32(definition::kBitmapFileSizeOffset, "bfSize");
  if (sizeField != fileSize) {
    throw InputError::AtByte(path, definition::kBitmapFileSizeOffset,
                             "bfSize is " + std::to_string(sizeField) + ", but the file is " +
                                 std::to_string(fileSize) + " bytes");
  }
  // Each side is read unsigned and then taken as signed 32-bit, so a stored value with its top bit
  // set turns negative and cannot match a format side.
  const auto side = [&](std::size_t offset, std::string_view field) {
    return static_cast<std::int32_t>(fields.U32(offset, field));
  };
  CheckFormatField(path, definition::kBitmapWidthOffset, "biWidth",
                   side(definition::kBitmapWidthOffset, "biWidth"), format.width, "pixels a row");
  CheckFormatField(path, definition::kBitmapHeightOffset, "biHeight",
                   side(definition::kBitmapHeightOffset, "biHeight"), format.height, "rows");
  // With a side past kBitmapMaxSide, the expected size below would describe no picture that may be
  // stored, so the size check is skipped.
  if (format.width > definition::kBitmapMaxSide || format.height > definition::kBitmapMaxSide) {
    return;  // the full check names the side that is out of range
  }
  // The size a file of this format must have: if BitmapStride(3) were 12, a 3 x 2 picture would
  // need kBitmapHeadersSize + 24 bytes.
  const std::uint64_t expected =
      definition::kBitmapHeadersSize + definition::BitmapStride(format.width) * format.height;
  if (fileSize != expected) {
    throw InputError::AtByte(path, definition::kBitmapFileSizeOffset,
                             "bfSize is " + std::to_string(fileSize) + ", but a " +
                                 std::to_string(format.width) + " x " +
                                 std::to_string(format.height) + " picture of 24 bits a pixel is " +
                                 std::to_string(expected) + " bytes");
  }
}

void CheckPicture(const std::filesystem::path& path, std::span<const std::byte> file,
                  const PictureFormat& format) {
  definition::Bitmap bitmap;
  try {
    // Parses the whole file from offset 0, so the rows must already follow the headers in one
    // buffer; the offset carried by a DefinitionError is then an offset into the file itself.
    bitmap = definition::ReadBitmap(file, 0, "");
  } catch (const definition::DefinitionError& error) {
    throw InputError::AtByte(path, error.offset(), error.field() + " " + error.problem());
  }
  // Both resolutions must equal the format's single pixels-per-metre value; they are checked only
  // after the full parse has passed.
  CheckFormatField(path, definition::kBitmapXResolutionOffset, "biXPelsPerMeter",
                   bitmap.xPixelsPerMetre, format.pixelsPerMetre, "pixels per metre");
  CheckFormatField(path, definition::kBitmapYResolutionOffset, "biYPelsPerMeter",
                   bitmap.yPixelsPerMetre, format.pixelsPerMetre, "pixels per metre");
}

}  // namespace

std::span<const std::byte> PictureFiles::Get(const std::string& name, const Location& where) {
  // A name read before returns its stored bytes without opening or checking the file again.
  if (const auto found = files_.find(name); found != files_.end()) return found->second;
  const std::filesystem::path path = folder_ / name;
  InputFile input(path, kLargestPicture, "a stored picture", where,
                  "cannot read the picture " + path.string() + ": ");
  // A file shorter than the headers fails on its size alone, before any byte is read.
  if (input.size() < definition::kBitmapHeadersSize) {
    throw InputError::InFile(path, "is " + std::to_string(input.size()) +
                                       " bytes, too short for a bitmap's headers (" +
                                       std::to_string(definition::kBitmapHeadersSize) + " bytes)");
  }
  std::vector<std::byte> bytes = input.Read(definition::kBitmapHeadersSize);
  CheckHeaders(path, bytes, input.size(), format_);
  // The rest of the file is read only after the headers have passed, and it is appended so that
  // the stored bytes hold the whole file.
  const std::vector<std::byte> rows =
      input.Read(static_cast<std::size_t>(input.size()) - definition::kBitmapHeadersSize);
  input.ExpectEnd();
  bytes.insert(bytes.end(), rows.begin(), rows.end());
  CheckPicture(path, bytes, format_);
  // The span points into the vector held by the map's node, and std::map does not move nodes on
  // later insertions, so spans returned earlier stay valid while this object lives.
  return files_.emplace(name, std::move(bytes)).first->second;
}

std::vector<std::filesystem::path> PictureFiles::Paths() const {
  std::vector<std::filesystem::path> paths;
  // Each path is rebuilt from the folder and the stored name, one for each file read.
  for (const auto& [name, bytes] : files_) paths.push_back(folder_ / name);
  return paths;
}

}  // namespace birlo::formwriter
