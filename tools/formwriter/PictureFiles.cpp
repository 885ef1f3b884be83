#include "PictureFiles.h"

#include <fstream>
#include <string>

#include "definition/Bitmap.h"
#include "definition/DefinitionError.h"

namespace birlo::formwriter {
namespace {

std::vector<std::byte> ReadFile(const std::filesystem::path& path, const Location& where) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) where.Fail("cannot read the picture " + path.string() + ": " + error.message());
  std::vector<std::byte> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) where.Fail("cannot read the picture " + path.string());
  return bytes;
}

void CheckPicture(const std::filesystem::path& path, std::span<const std::byte> file,
                  const PictureFormat& format) {
  definition::Bitmap bitmap;
  try {
    bitmap = definition::ReadBitmap(file, 0, "");
  } catch (const definition::DefinitionError& error) {
    throw InputError::AtByte(path, error.offset(), error.field() + " " + error.problem());
  }
  const auto check = [&](std::size_t offset, std::string_view field, std::int64_t value,
                         std::int64_t expected, std::string_view what) {
    if (value != expected) {
      throw InputError::AtByte(path, offset,
                               std::string(field) + " is " + std::to_string(value) +
                                   ", but the window's pictures have " + std::to_string(expected) +
                                   " " + std::string(what));
    }
  };
  check(definition::kBitmapWidthOffset, "biWidth", bitmap.width, format.width, "pixels a row");
  check(definition::kBitmapHeightOffset, "biHeight", bitmap.height, format.height, "rows");
  check(definition::kBitmapXResolutionOffset, "biXPelsPerMeter", bitmap.xPixelsPerMetre,
        format.pixelsPerMetre, "pixels per metre");
  check(definition::kBitmapYResolutionOffset, "biYPelsPerMeter", bitmap.yPixelsPerMetre,
        format.pixelsPerMetre, "pixels per metre");
}

}  // namespace

std::span<const std::byte> PictureFiles::Get(const std::string& name, const Location& where) {
  if (const auto found = files_.find(name); found != files_.end()) return found->second;
  const std::filesystem::path path = folder_ / name;
  std::vector<std::byte> bytes = ReadFile(path, where);
  CheckPicture(path, bytes, format_);
  return files_.emplace(name, std::move(bytes)).first->second;
}

std::vector<std::filesystem::path> PictureFiles::Paths() const {
  std::vector<std::filesystem::path> paths;
  for (const auto& [name, bytes] : files_) paths.push_back(folder_ / name);
  return paths;
}

}  // namespace birlo::formwriter
