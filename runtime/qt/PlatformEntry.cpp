#include "PlatformEntry.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "DisplayCheck.h"
#include "QtBackend.h"
#include "RuntimeMain.h"

namespace birlo::runtime {
namespace {

// The file the process runs, without its extension. Where /proc is not there to say, the name it
// was started by.
std::string ExecutableName() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(program_invocation_short_name) : executable.stem().string();
}

}  // namespace

void RunOnPlatform(const StoredProgram& program) {
  RuntimeMain(program, ExecutableName(), &qt::MakeQtBackend);
}

namespace qt {

std::unique_ptr<Backend> MakeQtBackend(const std::string& programName) {
  RequireDisplay();
  return std::make_unique<QtBackend>(programName);
}

}  // namespace qt
}  // namespace birlo::runtime
