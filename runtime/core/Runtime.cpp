/*
 * Drives one window's life: the constructor locates the project, picks the declared window code
 * and builds the window, after which RaiseLoad, Click and Unload act on that window. Raise runs
 * every binding whose source and event match, in declared order, and turns any exception or
 * pending run-time error into one call of the error reporter, stopping at the first one.
 */
#include "Runtime.h"

#include <exception>
#include <string>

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
  Ref<Window> window;
};

LoadedProject LoadProject(const StoredProgram& program) {
  const definition::LocatedProject project = definition::LocateProject(
      program.block, program.descriptionOffset, definition::NativeAddressing(program.block));
  // A count of 0 is already refused by the locator; any count above 1 stops here.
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

// "offtop_Click", "Form_Load": the handler's name as the program gives it.
std::string HandlerName(const Window& window, ControlId source, Event event) {
  // The window itself, and any id with no control, take the name Form.
  const Control* control = source == kWindowItself ? nullptr : window.ControlAt(source);
  return std::string(control != nullptr ? control->Name() : "Form") +
         (event == Event::Load ? "_Load" : "_Click");
}

// Any other exception that leaves a handler ends the program as a run-time error does: the
// handler's frame has let go of everything on its way out, and the exception must not go on
// into the toolkit's message loop, which cannot carry it.
RunTimeError HandlerFailure(const Window& window, ControlId source, Event event, const char* what) {
  return RunTimeError(kFailed, "running " + HandlerName(window, source, event) + " (" + what + ")");
}

}  // namespace

Runtime::Runtime(const StoredProgram& program, ErrorReporter reportError)
    : reportError_(std::move(reportError)) {
  LoadedProject project = LoadProject(program);
  code_ = &project.code;
  window_ = std::move(project.window);
}

bool Runtime::RaiseLoad() {
  return Raise(kWindowItself, Event::Load);
}

void Runtime::Click(ControlId control) {
  const Control* target = window_->ControlAt(control);
  // Clicks on unknown ids, on other kinds of control and on disabled buttons are dropped without
  // running any handler.
  if (target == nullptr || target->KindOfControl() != ControlKind::CommandButton) return;
  if (!static_cast<const CommandButton*>(target)->Enabled()) return;
  Raise(control, Event::Click);
}

bool Runtime::Raise(ControlId source, Event event) {
  for (const EventBinding& binding : code_->bindings) {
    if (binding.source != source || binding.event != event) continue;
    try {
      // A handler may also end normally with a run-time error pending; it is taken after each
      // return, so no later binding runs after it.
      binding.entry(*window_);
    } catch (const std::exception& failure) {
      reportError_(HandlerFailure(*window_, source, event, failure.what()));
      return false;
    } catch (...) {
      reportError_(HandlerFailure(*window_, source, event, "an exception of unknown type"));
      return false;
    }
    if (std::optional<RunTimeError> error = TakePendingError()) {
      reportError_(*error);
      return false;
    }
  }
  // True also when no binding matches, so a window with no load handler still loads.
  return true;
}

void Runtime::Unload() {
  window_->Unload();
}

}  // namespace birlo::runtime
