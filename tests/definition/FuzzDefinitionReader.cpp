// Fuzzes the definition reader: any input either reads or is refused with a DefinitionError, and
// what reads is safe for the runtime to use: every text and picture lies inside the input, and
// every picture reads as a bitmap whose pixel rows do too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>

#include "definition/Bitmap.h"
#include "definition/DefinitionReader.h"

namespace {

using namespace birlo::definition;

void RequireInside(std::span<const std::byte> input, const void* data, std::size_t size) {
  const auto* first = static_cast<const std::byte*>(data);
  if (first < input.data() ||
      size > static_cast<std::size_t>(input.data() + input.size() - first)) {
    std::abort();
  }
}

void CheckRecord(std::span<const std::byte> input, const Record& record) {
  RequireInside(input, record.name.data(), record.name.size());
  for (const Entry& entry : record.entries) {
    if (entry.offset >= input.size()) std::abort();
    if (const auto* text = std::get_if<std::string_view>(&entry.value)) {
      RequireInside(input, text->data(), text->size());
    }
    if (const auto* picture = std::get_if<PictureBytes>(&entry.value)) {
      RequireInside(input, picture->bitmapFile.data(), picture->bitmapFile.size());
      const Bitmap bitmap = ReadBitmap(*picture);  // the reader promised it reads
      RequireInside(input, bitmap.pixels.data(), bitmap.pixels.size());
      if (bitmap.pixels.size() != bitmap.stride * bitmap.height) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::byte> input(reinterpret_cast<const std::byte*>(data), size);
  // Expect the input's own identifier 1, so that mutations reach past the header.
  Identifier expected{};
  for (std::size_t i = 0; i < expected.size() && kIdentifier1Offset + i < size; ++i) {
    expected[i] = data[kIdentifier1Offset + i];
  }
  try {
    const WindowDefinition model = ReadDefinition(input, expected);
    CheckRecord(input, model.window);
    for (std::size_t i = 0; i < model.controls.size(); ++i) {
      if (model.controls[i].id != i + 1) std::abort();
      CheckRecord(input, model.controls[i]);
    }
  } catch (const DefinitionError&) {
    // Refused: what the reader does with malformed input.
  }
  return 0;
}
