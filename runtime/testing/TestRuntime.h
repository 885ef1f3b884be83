#pragma once
// The runtime with no display, for tests: it builds the window from a project description,
// records every operation that handlers make on the runtime, in order and with its arguments,
// and can make any one of them fail.

#include <cstddef>
#include <cstdint>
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

// One operation as the test runtime recorded it: what it was, what it worked on and with (named
// as a trace names them, so they outlive the objects), and the same operation as a line of text.
struct RecordedOperation {
  std::size_t step = 0;  // its index among the operations taken together: see FailOperation
  OperationKind kind{};
  std::string object;       // the window, control or picture operated on; "nothing" for none
  ControlId control = 0;    // the control operated on; 0 for the window, a picture or none
  std::string procedure;    // the handler, for the frame's operations and the exception handler
  std::int32_t number = 0;  // control id, flag, status, member id or value
  ControlId pictureOf = 0;  // set picture: the box the given picture was first loaded for
  std::u16string caption;   // set caption: the text given
  std::size_t listed = 0;   // release lists: the temporaries listed
  std::string line;
};

class TestRuntime final : private OperationObserver {
 public:
  explicit TestRuntime(const StoredProgram& program);
  ~TestRuntime();
  TestRuntime(const TestRuntime&) = delete;
  TestRuntime& operator=(const TestRuntime&) = delete;

  Window& window() const { return runtime_.window(); }
  Runtime& runtime() { return runtime_; }

  // The operations recorded since the last take, one line each.
  std::vector<std::string> TakeTrace();
  // The same operations, as recorded.
  std::vector<RecordedOperation> TakeOperations();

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

  // The operations on a control, which a status check follows when they fail.
  static bool IsControlOperation(OperationKind kind);
  static bool IsFallible(OperationKind kind);

 private:
  Status Before(const Operation& operation) override;
  RecordedOperation Record(const Operation& operation) const;
  std::string Describe(const Operation& operation) const;

  Runtime runtime_;
  TraceNames names_;
  std::vector<RecordedOperation> recorded_;
  std::size_t observed_ = 0;
  std::optional<std::size_t> failingIndex_;
  Status failingStatus_ = kFailed;
  bool failureThrows_ = false;
  std::optional<RunTimeError> reportedError_;
  bool recording_ = true;
};

}  // namespace birlo::runtime
