#pragma once
// Bounds-checked reads of little-endian fields. Every read names its field, so a read that would
// pass the limit, or a value that a caller rejects, becomes a DefinitionError that says which field
// and where.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "definition/DefinitionError.h"
#include "definition/DefinitionFormat.h"

namespace birlo::definition {

class ByteReader {
 public:
  // Offsets count from bytes[0]; no read reaches the limit, which lies within bytes. The boundary
  // says what stands at the limit and the owner whose fields are read; both are only for messages
  // and must outlive the reader. Messages give offsets from origin bytes before bytes[0].
  ByteReader(std::span<const std::byte> bytes, std::size_t limit, std::string_view boundary,
             std::string_view owner, std::size_t origin = 0)
      : bytes_(bytes.first(limit < bytes.size() ? limit : bytes.size())),
        boundary_(boundary),
        owner_(owner),
        origin_(origin) {}

  // The same bytes, with a nearer limit and another owner.
  ByteReader Within(std::size_t limit, std::string_view boundary, std::string_view owner) const {
    return ByteReader(bytes_, limit, boundary, owner, origin_);
  }

  DefinitionError Error(std::string_view field, std::size_t offset, std::string problem) const {
    std::string name(field);
    if (!owner_.empty()) name.append(" of ").append(owner_);
    return DefinitionError(std::move(name), origin_ + offset, std::move(problem));
  }

  // Throws unless the field holds the expected value; why may say what that value stands for.
  void Expect(std::size_t offset, std::string_view field, std::uint64_t value,
              std::uint64_t expected, std::string_view why = "") const {
    if (value != expected) {
      throw Error(
          field, offset,
          "is " + std::to_string(value) + ", not " + std::to_string(expected) + std::string(why));
    }
  }

  void ExpectU16(std::size_t offset, std::string_view field, std::uint64_t expected,
                 std::string_view why = "") const {
    Expect(offset, field, U16(offset, field), expected, why);
  }
  void ExpectU32(std::size_t offset, std::string_view field, std::uint64_t expected,
                 std::string_view why = "") const {
    Expect(offset, field, U32(offset, field), expected, why);
  }

  // Throws unless count bytes from start lie before the limit; the error names the field at
  // fieldOffset, which is start unless a length field elsewhere says how far the bytes reach.
  void Need(std::size_t start, std::uint64_t count, std::string_view field,
            std::size_t fieldOffset) const {
    if (start > bytes_.size() || count > bytes_.size() - start) {
      throw Error(field, fieldOffset, "runs past " + std::string(boundary_));
    }
  }
  void Need(std::size_t start, std::uint64_t count, std::string_view field) const {
    Need(start, count, field, start);
  }

  std::span<const std::byte> Bytes(std::size_t offset, std::size_t count,
                                   std::string_view field) const {
    Need(offset, count, field);
    return bytes_.subspan(offset, count);
  }

  std::uint8_t U8(std::size_t offset, std::string_view field) const {
    return static_cast<std::uint8_t>(Number(offset, 1, field));
  }
  std::uint16_t U16(std::size_t offset, std::string_view field) const {
    return static_cast<std::uint16_t>(Number(offset, 2, field));
  }
  std::uint32_t U32(std::size_t offset, std::string_view field) const {
    return static_cast<std::uint32_t>(Number(offset, 4, field));
  }

  std::string_view Text(std::size_t offset, std::size_t count, std::string_view field) const {
    const std::span<const std::byte> text = Bytes(offset, count, field);
    return {reinterpret_cast<const char*>(text.data()), text.size()};
  }

  Identifier ReadIdentifier(std::size_t offset, std::string_view field) const {
    const std::span<const std::byte> identifierBytes = Bytes(offset, Identifier{}.size(), field);
    Identifier identifier{};
    for (std::size_t i = 0; i < identifier.size(); ++i) {
      identifier[i] = std::to_integer<std::uint8_t>(identifierBytes[i]);
    }
    return identifier;
  }

 private:
  std::uint32_t Number(std::size_t offset, std::size_t size, std::string_view field) const {
    const std::span<const std::byte> fieldBytes = Bytes(offset, size, field);
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
      value = (value << 8) | std::to_integer<std::uint32_t>(fieldBytes[i]);
    }
    return value;
  }

  std::span<const std::byte> bytes_;
  std::string_view boundary_;
  std::string_view owner_;
  std::size_t origin_;
};

}  // namespace birlo::definition
