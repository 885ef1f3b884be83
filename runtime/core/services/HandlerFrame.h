#pragma once
// The frame every handler runs in: the registration of the runtime's exception handler, the
// status word, the counted window reference and the handler's temporaries.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "objects/Window.h"
#include "services/RunTimeError.h"
#include "services/Temporaries.h"

namespace birlo::runtime {

class HandlerFrame;

// The runtime's exception handler: runs the clean-up block of the innermost registered frame and
// keeps the error for the runtime to report once the handler has exited.
void RaiseInRegisteredFrame(const RunTimeError& error);

// The window reference as the runtime hands it to a handler: its lowest bit set by the event
// entry, clear by the plain entry.
using WindowArgument = std::uintptr_t;

// Read by the runtime's exception handler: the clean-up block to run on a raised run-time
// error. The resume point is the handler's exit sequence, HandlerFrame::Exit.
struct ProcedureDescriptor {
  std::string_view name;
  void (*cleanup)(HandlerFrame& frame);
};

class HandlerFrame {
 public:
  // The handler entry: registers the exception handler, keeps the entry bit in the status word,
  // clears it from the window reference, adds a reference to the window and empties every
  // temporary.
  HandlerFrame(const ProcedureDescriptor& descriptor, WindowArgument argument);
  // Left by an exception that is not a run-time error, the frame still releases the window
  // reference and removes the registration, as its exit sequence would.
  ~HandlerFrame();
  HandlerFrame(const HandlerFrame&) = delete;
  HandlerFrame& operator=(const HandlerFrame&) = delete;

  // Runs the body. Its one end sets the status word to 0; a run-time error raised inside it goes
  // to the runtime's exception handler, which runs the clean-up block and resumes here. Any other
  // exception runs the clean-up block too, while every temporary still exists, and goes on.
  template <class Body>
  void Run(Body&& body) {
    try {
      body();
      statusWord_ = 0;
    } catch (const RunTimeError& error) {
      RaiseInRegisteredFrame(error);
    } catch (...) {
      descriptor_.cleanup(*this);
      throw;
    }
  }

  // The exit sequence: releases the window reference, removes the registration and returns the
  // status word.
  std::int32_t Exit();

  Window& window() const { return window_; }

  std::array<ObjectTemporary, 4> object;

 private:
  friend void RaiseInRegisteredFrame(const RunTimeError& error);

  void Leave();

  const ProcedureDescriptor& descriptor_;
  HandlerFrame* previous_;  // the registration chain
  std::uint32_t statusWord_;
  Window& window_;
  bool left_ = false;
};

// A click handler's frame also holds two variant temporaries.
class ClickHandlerFrame : public HandlerFrame {
 public:
  using HandlerFrame::HandlerFrame;

  std::array<VariantTemporary, 2> variant{};
};

// The run-time error that left the last handler, taken by the runtime to report it.
std::optional<RunTimeError> TakePendingError();

// The innermost frame whose handler is running; none between handlers.
const HandlerFrame* InnermostRegisteredFrame();

template <std::int32_t (*Handler)(WindowArgument)>
std::int32_t EventEntry(Window& window) {
  return Handler(reinterpret_cast<WindowArgument>(&window) | 1u);
}

template <std::int32_t (*Handler)(WindowArgument)>
std::int32_t PlainEntry(Window& window) {
  return Handler(reinterpret_cast<WindowArgument>(&window));
}

}  // namespace birlo::runtime
