/*
 * Holds a 32-bit executable's bytes and answers questions about them through dbghelp, treating
 * them as a file rather than a loaded image. The constructor finds the headers once; FileOffset
 * maps a relative address to a file offset through the section table, and U32At and
 * ImportedLibraries build on it. RelocatedFields walks the relocation directory by hand. Any
 * address that lands in no section's data becomes a std::runtime_error naming the field, built by
 * NoData.
 */
#include "ExecutableFile.h"

// After windows.h, which it needs.
#include <dbghelp.h>

#include <cstring>
#include <stdexcept>

namespace birlo::windows_tests {
namespace {

std::runtime_error NoData(std::uint32_t rva, const char* field) {
  return std::runtime_error(std::string(field) + " at address " + std::to_string(rva) +
                            " lies in no section's data");
}

}  // namespace

ExecutableFile::ExecutableFile(std::vector<std::byte> bytes)
    : bytes_(std::move(bytes)),
      headers_(bytes_.size() < sizeof(IMAGE_DOS_HEADER) ? nullptr : ImageNtHeader(bytes_.data())) {
  if (headers_ == nullptr) throw std::runtime_error("the file has no image headers");
  if (headers_->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
    throw std::runtime_error("the file's optional header is not a 32-bit one");
  }
}

const IMAGE_SECTION_HEADER& ExecutableFile::SectionOf(std::uint32_t rva, const char* field) const {
  const IMAGE_SECTION_HEADER* section =
      ImageRvaToSection(headers_, const_cast<std::byte*>(bytes_.data()), rva);
  if (section == nullptr) throw NoData(rva, field);
  return *section;
}

std::size_t ExecutableFile::FileOffset(std::uint32_t rva, const char* field) const {
  const auto* at = static_cast<const std::byte*>(
      ImageRvaToVa(headers_, const_cast<std::byte*>(bytes_.data()), rva, nullptr));
  if (at == nullptr) throw NoData(rva, field);
  const auto offset = static_cast<std::size_t>(at - bytes_.data());
  // Rejects an offset beyond the buffer, as the section headers can place raw data further than
  // the file reaches.
  if (offset > bytes_.size()) throw NoData(rva, field);
  return offset;
}

std::uint32_t ExecutableFile::U32At(std::uint32_t rva, const char* field) const {
  const std::size_t offset = FileOffset(rva, field);
  std::uint32_t value = 0;
  // Four bytes must remain from the offset, so a field in the file's last three bytes is refused.
  if (bytes_.size() - offset < sizeof value) throw NoData(rva, field);
  std::memcpy(&value, bytes_.data() + offset, sizeof value);
  return value;
}

std::vector<std::string> ExecutableFile::ImportedLibraries() const {
  ULONG size = 0;
  const auto* descriptor = static_cast<const IMAGE_IMPORT_DESCRIPTOR*>(ImageDirectoryEntryToData(
      const_cast<std::byte*>(bytes_.data()), FALSE, IMAGE_DIRECTORY_ENTRY_IMPORT, &size));
  std::vector<std::string> names;
  if (descriptor == nullptr) return names;
  // The directory ends with a descriptor of zeros.
  for (std::size_t i = 0; i < size / sizeof *descriptor && descriptor[i].Name != 0; ++i) {
    const std::size_t name = FileOffset(descriptor[i].Name, "an imported library's name");
    const auto* text = reinterpret_cast<const char*>(bytes_.data() + name);
    // strnlen stops at the buffer's end when a name has no terminating zero.
    names.emplace_back(text, strnlen(text, bytes_.size() - name));
  }
  return names;
}

std::vector<std::uint32_t> ExecutableFile::RelocatedFields() const {
  ULONG size = 0;
  const auto* directory = static_cast<const std::byte*>(ImageDirectoryEntryToData(
      const_cast<std::byte*>(bytes_.data()), FALSE, IMAGE_DIRECTORY_ENTRY_BASERELOC, &size));
  std::vector<std::uint32_t> fields;
  if (directory == nullptr) return fields;
  if (size > bytes_.size() - static_cast<std::size_t>(directory - bytes_.data())) {
    throw std::runtime_error("the relocation directory runs past the file's end");
  }
  // Blocks of one page each: the page's address, the block's size, then one 16-bit entry a field
  // (its type in the top four bits, its place in the page below).
  for (std::size_t at = 0; at + sizeof(IMAGE_BASE_RELOCATION) <= size;) {
    IMAGE_BASE_RELOCATION block{};
    std::memcpy(&block, directory + at, sizeof block);
    // A block smaller than its header would leave at unchanged and loop forever; one larger than
    // what remains would read past the directory.
    if (block.SizeOfBlock < sizeof block || block.SizeOfBlock > size - at) {
      throw std::runtime_error("a relocation block's size at byte " + std::to_string(at) +
                               " of the relocation directory is not a whole block");
    }
    for (std::size_t entry = sizeof block; entry + sizeof(WORD) <= block.SizeOfBlock;
         entry += sizeof(WORD)) {
      WORD value = 0;
      std::memcpy(&value, directory + at + entry, sizeof value);
      // Only type 3, a 32-bit field, is kept; padding entries of type 0 are skipped. Entry 0x3A10
      // in the block for 0x2000 gives field 0x2A10.
      if (value >> 12 == IMAGE_REL_BASED_HIGHLOW) {
        fields.push_back(block.VirtualAddress + (value & 0xFFFu));
      }
    }
    at += block.SizeOfBlock;
  }
  return fields;
}

}  // namespace birlo::windows_tests
