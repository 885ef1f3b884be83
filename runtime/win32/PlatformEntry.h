#pragma once
// The way in for a program on Windows: its entry hands the program over, and the program runs on
// the Win32 backend. Linking this library is what picks the backend; the runtime's core needs
// none.

#include "StoredProgram.h"

namespace birlo::runtime {

// Runs the program on the Win32 backend and ends the process when its window closes.
[[noreturn]] void RunOnPlatform(const StoredProgram& program);

}  // namespace birlo::runtime
