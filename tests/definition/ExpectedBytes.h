#pragma once
// Spells out stored bytes field by field, little-endian, for comparing records whole.

#include <cstdint>
#include <string_view>
#include <vector>

namespace birlo::definition::testing {

class ExpectedBytes {
 public:
  ExpectedBytes& U8(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  ExpectedBytes& U16(std::uint16_t value) { return Number(value, 2); }
  ExpectedBytes& U32(std::uint32_t value) { return Number(value, 4); }
  ExpectedBytes& Chars(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  // A 16-bit count, the characters and a zero byte: a stored name or text.
  ExpectedBytes& CountedText(std::string_view text) {
    return U16(static_cast<std::uint16_t>(text.size())).Chars(text).U8(0);
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  ExpectedBytes& Number(std::uint32_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
      bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }

  std::vector<std::uint8_t> bytes_;
};

}  // namespace birlo::definition::testing
