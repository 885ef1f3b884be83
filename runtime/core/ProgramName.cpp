#include "ProgramName.h"

#include <exception>

#include "Latin1Text.h"
#include "definition/ProjectDescription.h"

namespace birlo::runtime {

std::string ProgramName(const StoredProgram& program, std::string_view executableName) {
  try {
    const definition::LocatedProject project = definition::LocateProject(
        program.block, program.descriptionOffset, definition::NativeAddressing(program.block));
    if (!project.typeLibrary.name.empty()) return Latin1ToUtf8(project.typeLibrary.name);
  } catch (const std::exception&) {
    // Told by the runtime's load, which reads the project again and fails the same way.
  }
  return std::string(executableName);
}

}  // namespace birlo::runtime
