#pragma once
// What the process entry hands the runtime: the program's stored block, where the project
// description lies in it, and the window codes that the program declares. The block's extent
// comes from the linker's symbols, not from the fields it holds, so every address field can be
// checked against it.

#include <cstddef>
#include <cstdint>
#include <span>

#include "WindowCode.h"

namespace birlo::runtime {

struct StoredProgram {
  std::span<const std::byte> block;
  std::size_t descriptionOffset = 0;
  // The only window codes that the description may name.
  std::span<const WindowCode* const> windowCodes;
};

// The program data from the symbols of the block's first byte, the byte after its last and the
// description. Their distances are taken as numbers, since the symbols name no one array; a
// description before the block gives an offset far past its end, which the reader refuses.
inline StoredProgram StoredProgramAt(const std::byte* blockStart, const std::byte* blockEnd,
                                     const std::byte* description,
                                     std::span<const WindowCode* const> windowCodes) {
  const auto start = reinterpret_cast<std::uintptr_t>(blockStart);
  const auto end = reinterpret_cast<std::uintptr_t>(blockEnd);
  return {{blockStart, end > start ? end - start : 0},
          reinterpret_cast<std::uintptr_t>(description) - start,
          windowCodes};
}

}  // namespace birlo::runtime
