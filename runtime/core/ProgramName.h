#pragma once
// The program's name as the runtime shows it to people: the prefix of its messages on standard
// error and the title of its message boxes.

#include <string>
#include <string_view>

#include "StoredProgram.h"

namespace birlo::runtime {

// The name that the program's project stores, its type library's, in UTF-8. A failure to start
// must be told under some name even when the project cannot be read, or names nothing: then it
// is the name the program was started by, its executable's file name without extension, which
// the entry gives as executableName. That is the name the user knows it by, and it comes from the
// operating system, not from the damaged data.
std::string ProgramName(const StoredProgram& program, std::string_view executableName);

}  // namespace birlo::runtime
