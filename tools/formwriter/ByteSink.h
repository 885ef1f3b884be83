/*
 * Appends bytes to a growing vector, with numbers written least significant byte first, and raw
 * bytes and text written as given. The Patch calls overwrite bytes laid down earlier. A caller can
 * therefore reserve a length with U32(0), lay out what it covers, and then fill it in at the
 * remembered offset. Release hands the whole vector over.
 */
#pragma once
// Lays bytes down little-endian, with room for lengths that are filled in once what they cover is
// laid out.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace birlo::formwriter {

class ByteSink {
 public:
  std::size_t size() const { return bytes_.size(); }
  // Moves the bytes out, so call it after the last write.
  std::vector<std::byte> Release() { return std::move(bytes_); }

  void U8(std::uint8_t value) { bytes_.push_back(std::byte{value}); }
  void U16(std::uint16_t value) { Number(value, 2); }
  void U32(std::uint32_t value) { Number(value, 4); }
  void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, std::byte{0}); }
  void Bytes(std::span<const std::byte> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  void Bytes(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) U8(byte);
  }
  void Text(std::string_view text) {
    // Writes no length and no terminator; callers add those themselves.
    for (const char c : text) U8(static_cast<std::uint8_t>(c));
  }

  // Write values over bytes laid down earlier.
  void PatchU8(std::size_t offset, std::uint8_t value) { Patch(offset, value, 1); }
  void PatchU16(std::size_t offset, std::uint16_t value) { Patch(offset, value, 2); }
  void PatchU32(std::size_t offset, std::uint32_t value) { Patch(offset, value, 4); }
  void PatchBytes(std::size_t offset, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) PatchU8(offset + i, bytes[i]);
  }

 private:
  // Appends `size` zero bytes and then patches them, so appending and patching share one byte
  // order; for example, U16(0x1234) appends 34 12.
  void Number(std::uint32_t value, std::size_t size) {
    bytes_.resize(bytes_.size() + size);
    Patch(bytes_.size() - size, value, size);
  }
  void Patch(std::size_t offset, std::uint32_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      // Only the low `size` bytes of value are written. at() throws std::out_of_range when a patch
      // reaches past the bytes laid down so far.
      bytes_.at(offset + i) = std::byte{static_cast<std::uint8_t>(value >> (8 * i))};
    }
  }

  std::vector<std::byte> bytes_;
};

}  // namespace birlo::formwriter
