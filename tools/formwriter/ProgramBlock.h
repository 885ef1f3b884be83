#pragma once
// The program's read-only block: the stored window definition, the table of windows, the project
// description and the type-library record, back to back. Address fields hold distances from the
// block's first byte; the window code's distance is left 0, for the assembler to fill in.

#include <cstddef>
#include <span>
#include <vector>

#include "ProjectSource.h"
#include "WindowSource.h"

namespace birlo::formwriter {

struct ProgramBlock {
  std::vector<std::byte> bytes;
  std::size_t descriptionOffset = 0;
};

ProgramBlock LayOutProgramBlock(const ProjectSource& project, const WindowSource& window,
                                std::span<const std::byte> definition);

}  // namespace birlo::formwriter
