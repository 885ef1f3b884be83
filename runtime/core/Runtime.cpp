#include "Runtime.h"

#include "DeclaredWindowCode.h"
#include "WindowBuilder.h"
#include "definition/DefinitionReader.h"
#include "definition/ProjectDescription.h"
#include "objects/CommandButton.h"
#include "services/HandlerFrame.h"

namespace birlo::runtime {
namespace {

struct LoadedProject {
  const WindowCode& code;
  Window* window;
};

LoadedProject LoadProject(const StoredProgram& program) {
  const definition::LocatedProject project = definition::LocateProject(
      program.block, program.descriptionOffset, definition::NativeAddressing(program.block));
  if (project.windows.size() != 1) {
    throw StartupError("the project has " + std::to_string(project.windows.size()) +
                       " windows; this runtime loads exactly one");
  }
  const WindowCode& code = DeclaredWindowCode(program.windowCodes, project.windowCodeAddress);
  const definition::WindowRow& row = project.windows.front();
  const definition::WindowDefinition stored =
      definition::ReadDefinition(row.definition, row.identifier);
  return {code, BuildWindow(stored, code)};
}

}  // namespace

Runtime::Runtime(const StoredProgram& program, ErrorReporter reportError)
    : reportError_(std::move(reportError)) {
  const LoadedProject project = LoadProject(program);
  code_ = &project.code;
  window_ = project.window;
}

Runtime::~Runtime() {
  window_->Release();
}

bool Runtime::RaiseLoad() {
  return Raise(kWindowItself, Event::Load);
}

void Runtime::Click(ControlId control) {
  const Control* target = window_->ControlAt(control);
  if (target == nullptr || target->Kind() != ObjectKind::CommandButton) return;
  if (!static_cast<const CommandButton*>(target)->Enabled()) return;
  Raise(control, Event::Click);
}

bool Runtime::Raise(ControlId source, Event event) {
  for (const EventBinding& binding : code_->bindings) {
    if (binding.source != source || binding.event != event) continue;
    binding.entry(*window_);
    if (std::optional<RunTimeError> error = TakePendingError()) {
      reportError_(*error);
      return false;
    }
  }
  return true;
}

void Runtime::Unload() {
  window_->Unload();
}

}  // namespace birlo::runtime
