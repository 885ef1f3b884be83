/*
 * Builds the StoredProgram the process entry runs. It passes the bounds of the definition block,
 * the Project1 description symbol and a one-entry table holding Form1Code.
 */
#include "Project1Program.h"

#include <array>
#include <cstddef>

#include "Form1.h"

extern "C" const std::byte birlo_definition_block[];
extern "C" const std::byte birlo_definition_block_end[];
extern "C" const std::byte Project1[];

namespace birlo {
namespace {

constexpr std::array<const runtime::WindowCode*, 1> kWindowCodes{&Form1Code};

}  // namespace

runtime::StoredProgram Project1Program() {
  return runtime::StoredProgramAt(birlo_definition_block, birlo_definition_block_end, Project1,
                                  kWindowCodes);
}

}  // namespace birlo
