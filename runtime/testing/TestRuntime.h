#pragma once
// The runtime with no display, for tests: it builds the window from a project description,
// records every operation that handlers make on the runtime, in order and with its arguments,
// and can make any one of them fail.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Runtime.h"
#include "TraceNames.h"
#include "objects/CommandButton.h"
#include "objects/PictureBox.h"
#include "services/OperationObserver.h"

namespace birlo::runtime {

class TestRuntime final : private OperationObserver {
 public:
  explicit TestRuntime(const StoredProgram& program);
  ~TestRuntime();
  TestRuntime(const TestRuntime&) = delete;
  TestRuntime& operator=(const TestRuntime&) = delete;

  Window& window() const { return runtime_.window(); }
  Runtime& runtime() { return runtime_; }

  // The operations recorded since the last call, one line each.
  std::vector<std::string> TakeTrace();

  // Makes the operation with this index, counted from now, fail with the status: a control
  // operation returns it, a late-bound get or conversion raises it. Operations that cannot fail
  // are counted but never fail.
  void FailOperation(std::size_t index, Status status = kFailed);

  // Makes the fallible operation with this index, counted from now, throw std::bad_alloc, as an
  // allocation failing inside the runtime would: an exception that is not a run-time error.
  void ThrowAtOperation(std::size_t index);

  // The run-time error the runtime was last told of, taken.
  std::optional<RunTimeError> TakeReportedError();

  // Runs a test's own steps on the window unrecorded, to set up a case; none of them fails.
  void RunUnrecorded(const std::function<void()>& steps);

  PictureBox& Box(ControlId id) const;
  CommandButton& Button(ControlId id) const;

  static bool IsFallible(OperationKind kind);

 private:
  Status Before(const Operation& operation) override;
  std::string Describe(const Operation& operation) const;

  Runtime runtime_;
  TraceNames names_;
  std::vector<std::string> trace_;
  std::size_t observed_ = 0;
  std::optional<std::size_t> failingIndex_;
  Status failingStatus_ = kFailed;
  bool failureThrows_ = false;
  std::optional<RunTimeError> reportedError_;
  bool recording_ = true;
};

}  // namespace birlo::runtime
