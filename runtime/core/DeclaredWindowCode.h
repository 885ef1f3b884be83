#pragma once
// The window code that the project description names, taken only from those the program itself
// declares: a stored number never becomes a code address on its own.

#include <cstdint>
#include <span>

#include "WindowCode.h"

namespace birlo::runtime {

// The declared window code whose address equals the one the description's window code field leads
// to; throws DefinitionError naming that field when none does.
const WindowCode& DeclaredWindowCode(std::span<const WindowCode* const> declared,
                                     std::uintptr_t address);

}  // namespace birlo::runtime
