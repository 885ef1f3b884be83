// Fuzzes the walk over the whole stored block: the project description, the table of windows,
// the type-library record and each window's definition. The input is the description's offset
// (4 bytes, little-endian), as the process entry hands it over, then the block. Any input either
// reads or is refused with a DefinitionError, and what reads is safe for the runtime to use: every
// definition, text and picture lies inside the block, and every picture reads as a bitmap whose
// pixel rows do too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>

#include "definition/Bitmap.h"
#include "definition/DefinitionReader.h"
#include "definition/ProjectDescription.h"

namespace {

using namespace birlo::definition;

constexpr std::size_t kOffsetSize = 4;

void RequireInside(std::span<const std::byte> block, const void* data, std::size_t size) {
  const auto* first = static_cast<const std::byte*>(data);
  if (first < block.data() ||
      size > static_cast<std::size_t>(block.data() + block.size() - first)) {
    std::abort();
  }
}

void CheckRecord(std::span<const std::byte> block, std::span<const std::byte> definition,
                 const Record& record) {
  RequireInside(block, record.name.data(), record.name.size());
  for (const Entry& entry : record.entries) {
    if (entry.offset >= definition.size()) std::abort();
    if (const auto* text = std::get_if<std::string_view>(&entry.value)) {
      RequireInside(block, text->data(), text->size());
    }
    if (const auto* picture = std::get_if<PictureBytes>(&entry.value)) {
      RequireInside(definition, picture->bitmapFile.data(), picture->bitmapFile.size());
      const Bitmap bitmap = ReadBitmap(*picture);  // the reader promised it reads
      RequireInside(definition, bitmap.pixels.data(), bitmap.pixels.size());
      if (bitmap.pixels.size() != bitmap.stride * bitmap.height) std::abort();
    }
  }
}

void CheckDefinition(std::span<const std::byte> block, const WindowRow& row) {
  RequireInside(block, row.definition.data(), row.definition.size());
  const WindowDefinition model = ReadDefinition(row.definition, row.identifier);
  CheckRecord(block, row.definition, model.window);
  for (std::size_t i = 0; i < model.controls.size(); ++i) {
    if (model.controls[i].id != i + 1) std::abort();
    CheckRecord(block, row.definition, model.controls[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kOffsetSize) return 0;
  std::size_t descriptionOffset = 0;
  for (std::size_t i = kOffsetSize; i-- > 0;) descriptionOffset = descriptionOffset << 8 | data[i];
  const std::span<const std::byte> block(reinterpret_cast<const std::byte*>(data) + kOffsetSize,
                                         size - kOffsetSize);
  try {
    const LocatedProject project =
        LocateProject(block, descriptionOffset,
                      {AddressForm::Distance, reinterpret_cast<std::uintptr_t>(block.data())});
    const TypeLibrary& library = project.typeLibrary;
    for (const std::string_view text : {library.name, library.description, library.helpFolder}) {
      RequireInside(block, text.data(), text.size());
    }
    for (const WindowRow& row : project.windows) CheckDefinition(block, row);
  } catch (const DefinitionError&) {
    // Refused: what the reader does with malformed input.
  }
  return 0;
}
