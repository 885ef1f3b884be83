#pragma once
// A file's bytes with bounds-checked little-endian reads: a read that would pass the end throws
// FormatError naming the field, where it lies and how long the file is.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace birlo::windows_tests {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FileBytes {
 public:
  FileBytes(std::string name, std::vector<std::byte> bytes)
      : name_(std::move(name)), bytes_(std::move(bytes)) {}

  // Throws FormatError if the file cannot be read.
  static FileBytes Read(const std::string& path);

  const std::string& Name() const { return name_; }
  std::size_t Size() const { return bytes_.size(); }

  FormatError Error(std::string_view field, std::size_t offset, std::string_view problem) const;

  void Need(std::size_t offset, std::size_t count, std::string_view field) const;
  std::span<const std::byte> Bytes(std::size_t offset, std::size_t count,
                                   std::string_view field) const;
  std::uint8_t U8(std::size_t offset, std::string_view field) const;
  std::uint16_t U16(std::size_t offset, std::string_view field) const;
  std::uint32_t U32(std::size_t offset, std::string_view field) const;
  // Single-byte text up to its terminating zero, which must lie within the file.
  std::string CString(std::size_t offset, std::string_view field) const;

 private:
  std::string name_;
  std::vector<std::byte> bytes_;
};

}  // namespace birlo::windows_tests
