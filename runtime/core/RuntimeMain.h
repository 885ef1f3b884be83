#pragma once

#include "StoredProgram.h"

namespace birlo::runtime {

// The start-up entry: loads the project's window on the backend the program is linked with, runs
// it and ends the process when the window closes. Never returns.
[[noreturn]] void RuntimeMain(const StoredProgram& program);

}  // namespace birlo::runtime
