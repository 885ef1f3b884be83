/*
 * Frames form a chain through previous_, rooted in one file-level pointer: constructing a frame
 * pushes it and counts the window, Leave pops it and releases the window, and the destructor
 * leaves only if Exit has not. RaiseInRegisteredFrame runs the innermost frame's clean-up and
 * keeps the error until TakePendingError hands it over and clears it.
 */
#include "services/HandlerFrame.h"

#include <utility>

#include "services/OperationObserver.h"

namespace birlo::runtime {
namespace {

HandlerFrame* registeredFrames = nullptr;
std::optional<RunTimeError> pendingError;

}  // namespace

HandlerFrame::HandlerFrame(const ProcedureDescriptor& descriptor, WindowArgument argument)
    : descriptor_(descriptor),
      previous_(registeredFrames),
      statusWord_(static_cast<std::uint32_t>(argument & 1u)),
      window_(*reinterpret_cast<Window*>(argument & ~WindowArgument{1})) {
  Observe([&] {
    return Operation{.kind = OperationKind::RegisterFrame, .procedure = descriptor_.name};
  });
  registeredFrames = this;
  Observe([&] { return Operation{.kind = OperationKind::WindowAddReference, .target = &window_}; });
  window_.AddRef();
}

HandlerFrame::~HandlerFrame() {
  if (!left_) Leave();
}

std::int32_t HandlerFrame::Exit() {
  Leave();
  return static_cast<std::int32_t>(statusWord_);
}

void HandlerFrame::Leave() {
  left_ = true;
  Observe([&] { return Operation{.kind = OperationKind::WindowRelease, .target = &window_}; });
  window_.Release();
  Observe([&] {
    return Operation{.kind = OperationKind::UnregisterFrame, .procedure = descriptor_.name};
  });
  registeredFrames = previous_;
}

void RaiseInRegisteredFrame(const RunTimeError& error) {
  HandlerFrame& frame = *registeredFrames;
  Observe([&] {
    return Operation{.kind = OperationKind::ExceptionHandler,
                     .number = error.StatusCode(),
                     .procedure = frame.descriptor_.name};
  });
  frame.descriptor_.cleanup(frame);
  pendingError = error;
}

const HandlerFrame* InnermostRegisteredFrame() {
  return registeredFrames;
}

std::optional<RunTimeError> TakePendingError() {
  return std::exchange(pendingError, std::nullopt);
}

}  // namespace birlo::runtime
