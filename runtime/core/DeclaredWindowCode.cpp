/*
 * Finds, by plain address comparison, which of the program's declared window codes the
 * description's field names, so only a pointer the program handed over is ever used, never one
 * built from stored bytes.
 */
#include "DeclaredWindowCode.h"

#include <string>

#include "definition/DefinitionError.h"
#include "definition/ProjectFormat.h"

namespace birlo::runtime {

const WindowCode& DeclaredWindowCode(std::span<const WindowCode* const> declared,
                                     std::uintptr_t address) {
  for (const WindowCode* code : declared) {
    if (reinterpret_cast<std::uintptr_t>(code) == address) return *code;
  }
  // An empty declared list also ends here, and the message then counts 0 window codes.
  throw definition::DefinitionError("window code address of the project description",
                                    definition::kDescriptionWindowCodeOffset,
                                    "leads to none of the " + std::to_string(declared.size()) +
                                        " window codes that the program declares");
}

}  // namespace birlo::runtime
