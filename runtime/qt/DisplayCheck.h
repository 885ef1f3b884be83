#pragma once
// Qt ends the process, with no way back, when its platform cannot start: the X display is
// checked first, so that a missing one is refused as any other start-up failure.

namespace birlo::runtime::qt {

// Throws std::runtime_error when Qt would use the X display and cannot reach it.
void RequireDisplay();

}  // namespace birlo::runtime::qt
