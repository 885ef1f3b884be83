#pragma once
// An executable's file in memory, looked at through the system's image helpers (dbghelp): its
// headers, the section and the bytes behind a relative address, the libraries it imports and
// the fields it relocates.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace birlo::windows_tests {

class ExecutableFile {
 public:
  // Throws std::runtime_error if the system finds no image headers in the bytes.
  explicit ExecutableFile(std::vector<std::byte> bytes);

  const std::vector<std::byte>& Bytes() const { return bytes_; }
  const IMAGE_NT_HEADERS32& Headers() const { return *headers_; }
  // The address the image is linked to load at.
  std::uint32_t ImageBase() const { return headers_->OptionalHeader.ImageBase; }

  // Each of these throws std::runtime_error naming the field if the address lies in no section's
  // data in the file.
  const IMAGE_SECTION_HEADER& SectionOf(std::uint32_t rva, const char* field) const;
  std::size_t FileOffset(std::uint32_t rva, const char* field) const;
  std::uint32_t U32At(std::uint32_t rva, const char* field) const;

  // The names of the libraries in the import directory, as stored.
  std::vector<std::string> ImportedLibraries() const;

  // The relative addresses of the 32-bit fields that the loader adjusts when it places the image
  // elsewhere than its image base, in the order the relocation directory lists them. (The loader
  // under Wine does not move a program's image when it is loaded as a library, so the test reads
  // the list the loader would follow.)
  std::vector<std::uint32_t> RelocatedFields() const;

 private:
  std::vector<std::byte> bytes_;
  IMAGE_NT_HEADERS32* headers_;
};

}  // namespace birlo::windows_tests
