/*
 * Holds a named file's bytes and reads from them. Read loads a whole file. Bytes and the U8, U16
 * and U32 readers all go through Need before touching memory. Every failure is a FormatError built
 * by Error, so its message gives the file, the field and the byte offset. Returned spans point
 * into this object's vector and last only as long as the object does.
 */
#include "FileBytes.h"

#include <fstream>
#include <iterator>

namespace birlo::windows_tests {

FileBytes FileBytes::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FormatError("cannot open " + path);
  // Binary mode keeps each byte as stored, with no newline translation; the two iterators read up
  // to the end of the file.
  std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::byte> bytes(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
  return FileBytes(path, std::move(bytes));
}

FormatError FileBytes::Error(std::string_view field, std::size_t offset,
                             std::string_view problem) const {
  return FormatError(name_ + ": " + std::string(field) + " at byte " + std::to_string(offset) +
                     " " + std::string(problem));
}

void FileBytes::Need(std::size_t offset, std::size_t count, std::string_view field) const {
  // The check is written as two comparisons so that offset plus count is never computed and cannot
  // overflow; an offset equal to the size with a count of zero passes.
  if (offset > bytes_.size() || count > bytes_.size() - offset) {
    throw Error(field, offset,
                "needs " + std::to_string(count) + " bytes; the file ends at " +
                    std::to_string(bytes_.size()));
  }
}

std::span<const std::byte> FileBytes::Bytes(std::size_t offset, std::size_t count,
                                            std::string_view field) const {
  Need(offset, count, field);
  return std::span(bytes_).subspan(offset, count);
}

std::uint8_t FileBytes::U8(std::size_t offset, std::string_view field) const {
  return std::to_integer<std::uint8_t>(Bytes(offset, 1, field)[0]);
}

std::uint16_t FileBytes::U16(std::size_t offset, std::string_view field) const {
  const auto bytes = Bytes(offset, 2, field);
  // Little-endian: bytes 0x34 then 0x12 give 0x1234.
  return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes[0]) |
                                    std::to_integer<unsigned>(bytes[1]) << 8);
}

std::uint32_t FileBytes::U32(std::size_t offset, std::string_view field) const {
  const auto bytes = Bytes(offset, 4, field);
  std::uint32_t value = 0;
  // The loop walks from the last byte down, shifting each earlier byte in below it, so bytes 01 02
  // 03 04 give 0x04030201.
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | std::to_integer<std::uint32_t>(bytes[i]);
  return value;
}

std::string FileBytes::CString(std::size_t offset, std::string_view field) const {
  std::string text;
  for (std::size_t at = offset;; ++at) {
    // The error reports where the string starts, not where the file ran out.
    if (at >= bytes_.size()) throw Error(field, offset, "has no terminating zero before the end");
    const char c = static_cast<char>(bytes_[at]);
    if (c == '\0') return text;
    text.push_back(c);
  }
}

}  // namespace birlo::windows_tests
