#pragma once
// Reads a stored window definition into the plain model, checking every length, code and
// value encoding against the bytes as it walks, so that the runtime can rely on what it gets.

#include <cstddef>
#include <span>

#include "definition/DefinitionError.h"
#include "definition/WindowDefinition.h"

namespace birlo::definition {

// Walks the definition from its signature to its closing byte. Every picture's bitmap headers are
// checked as well (see Bitmap.h), and so are the client area and the controls' placements (see
// WindowLimits.h). Throws DefinitionError on the first fault found; never reads
// outside the span. The model's texts and pictures point into the span.
WindowDefinition ReadDefinition(std::span<const std::byte> definition,
                                const Identifier& expectedIdentifier1);

}  // namespace birlo::definition
