#pragma once
// The plain model that the reader makes of a stored window definition. Texts and pictures are
// views into the definition's bytes, which must outlive the model.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "definition/DefinitionFormat.h"

namespace birlo::definition {

// The bitmap file inside a stored picture, without its 12-byte prefix.
struct PictureBytes {
  std::span<const std::byte> bitmapFile;
};

using Four16 = std::array<std::uint16_t, 4>;
using Four32 = std::array<std::uint32_t, 4>;

using EntryValue = std::variant<std::uint8_t, std::uint16_t, std::uint32_t, Four16, Four32,
                                std::string_view, PictureBytes>;

struct Entry {
  OpcodeInfo info;
  EntryValue value;
  std::size_t offset;  // of the opcode byte, from the definition's first byte
};

struct Record {
  std::uint8_t id = 0;
  std::string_view name;
  RecordKind kind = RecordKind::Window;
  std::vector<Entry> entries;

  // The entry that sets the property, or null where none is stored.
  const Entry* Find(Property property) const {
    for (const Entry& entry : entries) {
      if (entry.info.property == property) return &entry;
    }
    return nullptr;
  }
};

struct WindowDefinition {
  Identifier identifier1{};
  Identifier identifier2{};
  Identifier identifier3{};
  Record window;
  std::vector<Record> controls;  // in stored order; controls[i].id == i + 1
};

}  // namespace birlo::definition
