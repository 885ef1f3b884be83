#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Backend.h"
#include "StoredProgram.h"

namespace birlo::runtime {

// Makes the backend that the program runs on; its message boxes carry the program's name.
// Throws, as any start-up failure, when the toolkit has no display to work on.
using BackendFactory = std::unique_ptr<Backend> (*)(const std::string& programName);

// The start-up entry: loads the project's window on the backend that makeBackend makes, runs it
// and ends the process when the window closes. executableName is the program's name where its
// project cannot be read (see ProgramName.h). Never returns.
[[noreturn]] void RuntimeMain(const StoredProgram& program, std::string_view executableName,
                              BackendFactory makeBackend);

}  // namespace birlo::runtime
