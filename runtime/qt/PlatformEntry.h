#pragma once
// The way in for a program on Linux: its entry hands the program over, and the program runs on
// the Qt backend. Linking this library is what picks the backend; the runtime's core needs none.

#include <memory>
#include <string>

#include "Backend.h"
#include "StoredProgram.h"

namespace birlo::runtime {

// Runs the program on the Qt backend and ends the process when its window closes.
[[noreturn]] void RunOnPlatform(const StoredProgram& program);

namespace qt {

// The Qt backend, once the X display is known to be there; throws, as any start-up failure,
// when it is not.
std::unique_ptr<Backend> MakeQtBackend(const std::string& programName);

}  // namespace qt
}  // namespace birlo::runtime
