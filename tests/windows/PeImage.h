#pragma once
// Reads a 32-bit Windows executable (PE32) from its bytes: the file and optional headers, the
// sections, the imported libraries, the resource tree, the base relocations and the COFF symbol
// table. Every offset
// and size is checked against the file; a damaged file throws FormatError naming the field.

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "FileBytes.h"

namespace birlo::windows_tests {

struct Section {
  std::string name;
  std::uint32_t virtualAddress = 0;
  std::uint32_t virtualSize = 0;
  std::uint32_t rawSize = 0;
  std::uint32_t rawOffset = 0;
  std::uint32_t characteristics = 0;
};

// A resource's place in the tree: type, then name, then language, all numbered.
struct ResourceKey {
  std::uint16_t type = 0;
  std::uint16_t name = 0;
  std::uint16_t language = 0;
  auto operator<=>(const ResourceKey&) const = default;
};

struct Resource {
  ResourceKey key;
  std::span<const std::byte> data;
};

class PeImage {
 public:
  explicit PeImage(FileBytes file);

  std::uint16_t Machine() const { return machine_; }
  std::uint16_t FileCharacteristics() const { return fileCharacteristics_; }
  std::uint16_t OptionalHeaderMagic() const { return magic_; }
  std::uint16_t Subsystem() const { return subsystem_; }
  // The address the image is linked to load at.
  std::uint32_t ImageBase() const { return imageBase_; }
  const std::vector<Section>& Sections() const { return sections_; }

  // The names of the libraries in the import directory, as stored.
  std::vector<std::string> ImportedLibraries() const;

  // Every resource, in tree order. Named resources are refused: this reader expects numbers.
  std::vector<Resource> Resources() const;

  // The section that a symbol of the COFF symbol table is defined in; none if there is no such
  // symbol or it lies in no section.
  std::optional<Section> SectionOfSymbol(std::string_view name) const;
  // The relative address of a symbol of the COFF symbol table that lies in a section.
  std::optional<std::uint32_t> SymbolAddress(std::string_view name) const;

  // The 32-bit value stored at a relative address, from its section's data in the file.
  std::uint32_t U32At(std::uint32_t rva, std::string_view field) const;
  // Where that value lies in the file.
  std::size_t FileOffset(std::uint32_t rva, std::uint32_t size, std::string_view field) const;

  // The relative addresses of the 32-bit fields that the loader adjusts when it places the image
  // elsewhere than its image base, in the order the relocation directory lists them.
  std::vector<std::uint32_t> RelocatedFields() const;

 private:
  struct Symbol {
    std::size_t section;  // 1 for the first
    std::uint32_t value;  // from the section's start
  };
  std::optional<Symbol> FindSymbol(std::string_view name) const;

  struct Directory {
    std::uint32_t rva = 0;
    std::uint32_t size = 0;
  };

  void ReadResourceLevel(std::size_t base, std::size_t directory, int depth, ResourceKey key,
                         std::vector<Resource>& out) const;

  FileBytes file_;
  std::uint16_t machine_ = 0;
  std::uint16_t fileCharacteristics_ = 0;
  std::uint16_t magic_ = 0;
  std::uint16_t subsystem_ = 0;
  std::uint32_t imageBase_ = 0;
  std::uint32_t symbolTable_ = 0;
  std::uint32_t symbolCount_ = 0;
  Directory imports_;
  Directory resources_;
  Directory relocations_;
  std::vector<Section> sections_;
};

}  // namespace birlo::windows_tests
