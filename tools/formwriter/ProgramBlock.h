#pragma once
// The program's read-only block: the stored window definition, the table of windows, the project
// description and the type-library record, back to back. Address fields hold distances from the
// block's first byte, which the assembler source may turn into addresses; the window code's
// field is left 0, for the assembler to fill in.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ProjectSource.h"
#include "WindowSource.h"

namespace birlo::formwriter {

// A field that leads to a place in the block.
struct AddressField {
  std::size_t offset = 0;      // of the field, in the block
  std::uint32_t distance = 0;  // of its target from the block's first byte: what the field holds
};

struct ProgramBlock {
  std::vector<std::byte> bytes;
  std::size_t descriptionOffset = 0;
  std::vector<AddressField> addressFields;  // in the order they lie
};

ProgramBlock LayOutProgramBlock(const ProjectSource& project, const WindowSource& window,
                                std::span<const std::byte> definition);

}  // namespace birlo::formwriter
