#pragma once
// The runtime's start-up road and event delivery: from the project description to a built
// window, the load event, clicks to their bound handlers, and run-time errors to the user.

#include <cstddef>
#include <functional>

#include "Backend.h"
#include "StoredProgram.h"
#include "WindowCode.h"
#include "objects/Window.h"
#include "services/RunTimeError.h"

namespace birlo::runtime {

class Runtime final : public EventSink {
 public:
  using ErrorReporter = std::function<void(const RunTimeError&)>;

  // Reads the project description and builds its one window from the stored definition.
  Runtime(const StoredProgram& program, ErrorReporter reportError);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Window& window() const { return *window_; }

  // Raises the load event; false when a run-time error left the handler.
  bool RaiseLoad();

  // Runs the handler bound to the control's click, if the control is an enabled button.
  void Click(ControlId control) override;

  // Closes the window: no handler runs, and the controls and their pictures go.
  void Unload();

 private:
  bool Raise(ControlId source, Event event);

  const WindowCode* code_;
  Ref<Window> window_;
  ErrorReporter reportError_;
};

}  // namespace birlo::runtime
