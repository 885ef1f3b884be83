#pragma once
// The walk through the program's stored block from its project description to the table of
// windows, each window's stored definition, the program's window code and the type-library
// record. Every address field is checked against the block before it is followed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "definition/DefinitionError.h"
#include "definition/DefinitionFormat.h"
#include "definition/ProjectFormat.h"

namespace birlo::definition {

// How the block's address fields are to be read.
struct BlockAddressing {
  AddressForm form = AddressForm::Distance;
  // The block's first byte in the program image: what stored addresses count from and where the
  // window code's distance starts. The block itself when it is read in place.
  std::uintptr_t imageAddress = 0;
};

// The program's own block, read in place, as this build stores its address fields.
inline BlockAddressing NativeAddressing(std::span<const std::byte> block) {
  return {kNativeAddressForm, reinterpret_cast<std::uintptr_t>(block.data())};
}

struct WindowRow {
  Identifier identifier{};                // equals the definition's identifier 1
  std::span<const std::byte> definition;  // the stored window definition, within the block
};

struct TypeLibrary {
  std::string_view name;
  std::string_view description;
  Identifier identifier{};
  std::uint16_t versionMajor = 0;
  std::uint16_t versionMinor = 0;
  std::uint32_t locale = 0;
  std::string_view helpFolder;
};

struct LocatedProject {
  std::uint32_t locale = 0;
  std::uint32_t threads = 0;
  std::vector<WindowRow> windows;  // in table order
  // Where the window code field leads: the program's own code lies outside the block, so this is
  // only a number, for the runtime to match against the window codes the program declares.
  std::uintptr_t windowCodeAddress = 0;
  TypeLibrary typeLibrary;
};

// Reads the description that lies at descriptionOffset in the block and follows its addresses.
// Checks signatures, sizes and fixed values, and that every record an address leads to lies
// wholly inside the block; throws DefinitionError naming the field, with its offset in the
// structure that the field belongs to. A description that names a start-up procedure or outside
// components is rejected: this runtime runs neither.
LocatedProject LocateProject(std::span<const std::byte> block, std::size_t descriptionOffset,
                             const BlockAddressing& addressing);

}  // namespace birlo::definition
