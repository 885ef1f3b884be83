/*
 * Wraps a Runtime and registers itself as the operation observer for its lifetime, so each
 * reported operation passes through Before. While recording is on, Before turns the operation into
 * a RecordedOperation with a text line, counts it, and may make it fail with a status or an
 * exception. The failure target is an absolute count, set relative to the operations observed so
 * far. Names come from a TraceNames that learns the window at construction.
 */
#include "TestRuntime.h"

#include <new>
#include <utility>

namespace birlo::runtime {
namespace {

// Keeps ASCII and writes '?' for each other UTF-16 unit: u"Über" gives "?ber", and a surrogate
// pair gives two question marks.
std::string Narrow(std::u16string_view text) {
  std::string narrow;
  for (char16_t c : text) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return narrow;
}

}  // namespace

TestRuntime::TestRuntime(const StoredProgram& program)
    : runtime_(program, [this](const RunTimeError& error) { reportedError_ = error; }) {
  names_.Learn(runtime_.window());
  // Registered only after names_ has learned the window, and unregistered in the destructor.
  SetOperationObserver(this);
}

TestRuntime::~TestRuntime() {
  SetOperationObserver(nullptr);
}

std::vector<std::string> TestRuntime::TakeTrace() {
  std::vector<std::string> lines;
  for (RecordedOperation& operation : TakeOperations()) lines.push_back(std::move(operation.line));
  return lines;
}

std::vector<RecordedOperation> TestRuntime::TakeOperations() {
  // Empties the record. Since step is taken from recorded_.size(), steps restart at 0 after a
  // take, while observed_ keeps counting.
  return std::exchange(recorded_, {});
}

void TestRuntime::FailOperation(std::size_t index, Status status) {
  // Counts from now: with 5 operations observed, index 2 targets observed_ 7. If that operation is
  // not fallible, nothing fails, and the target does not move on to a later one. A new call
  // replaces any pending target.
  failingIndex_ = observed_ + index;
  failingStatus_ = status;
  failureThrows_ = false;
}

void TestRuntime::ThrowAtOperation(std::size_t index) {
  failingIndex_ = observed_ + index;
  failureThrows_ = true;
}

std::optional<RunTimeError> TestRuntime::TakeReportedError() {
  return std::exchange(reportedError_, std::nullopt);
}

void TestRuntime::RunUnrecorded(const std::function<void()>& steps) {
  // While this is false, Before returns kOk without counting, so these steps neither fail nor
  // shift a pending failure index.
  recording_ = false;
  steps();
  recording_ = true;
}

PictureBox& TestRuntime::Box(ControlId id) const {
  return *static_cast<PictureBox*>(window().ControlAt(id));
}

CommandButton& TestRuntime::Button(ControlId id) const {
  return *static_cast<CommandButton*>(window().ControlAt(id));
}

bool TestRuntime::IsControlOperation(OperationKind kind) {
  switch (kind) {
    case OperationKind::GetPicture:
    case OperationKind::SetPicture:
    case OperationKind::SetCaption:
    case OperationKind::SetEnabled:
      return true;
    default:
      return false;
  }
}

bool TestRuntime::IsFallible(OperationKind kind) {
  return IsControlOperation(kind) || kind == OperationKind::LateBoundGet ||
         kind == OperationKind::ConvertToInt32;
}

Status TestRuntime::Before(const Operation& operation) {
  if (!recording_) return kOk;
  // Recorded before the failure is decided, so a failing or throwing operation still shows in the
  // trace.
  recorded_.push_back(Record(operation));
  // observed_ advances for every recorded operation, fallible or not. Comparing with an empty
  // failingIndex_ is false, so nothing fails when no target is set.
  const bool fails = failingIndex_ == observed_++ && IsFallible(operation.kind);
  if (fails && failureThrows_) throw std::bad_alloc();
  return fails ? failingStatus_ : kOk;
}

RecordedOperation TestRuntime::Record(const Operation& operation) const {
  // step is the count before this record is appended, which is its index in recorded_ since the
  // last take.
  RecordedOperation recorded{.step = recorded_.size(),
                             .kind = operation.kind,
                             .object = names_.Object(operation.target),
                             .procedure = std::string(operation.procedure),
                             .number = operation.number,
                             .caption = std::u16string(operation.text),
                             .listed = operation.count,
                             .line = Describe(operation)};
  // Only controls get an id; the window and pictures keep 0.
  if (operation.target != nullptr && operation.target->Kind() == ObjectKind::Control) {
    recorded.control = static_cast<const Control*>(operation.target)->Id();
  }
  if (operation.argument != nullptr && operation.argument->Kind() == ObjectKind::Picture) {
    recorded.pictureOf = names_.OriginBox(static_cast<const Picture&>(*operation.argument));
  }
  return recorded;
}

std::string TestRuntime::Describe(const Operation& operation) const {
  // Lists at most count items, stopped early by the container's size: a count of 3 over two
  // objects gives ": a, b".
  const auto list = [&](auto&& name, const auto& items) {
    std::string text;
    for (std::size_t i = 0; i < operation.count && i < items.size(); ++i) {
      text += (i == 0 ? ": " : ", ") + name(items[i]);
    }
    return text;
  };
  const std::string target = names_.Object(operation.target);
  switch (operation.kind) {
    case OperationKind::RegisterFrame:
      return "register " + std::string(operation.procedure);
    case OperationKind::UnregisterFrame:
      return "unregister " + std::string(operation.procedure);
    case OperationKind::WindowAddReference:
      return "add reference " + target;
    case OperationKind::WindowRelease:
      return "release " + target;
    case OperationKind::Accessor:
      return "accessor " + std::to_string(operation.number);
    case OperationKind::KeepReference:
      return "keep " + target;
    case OperationKind::GetPicture:
      return "get picture on " + target;
    case OperationKind::SetPicture:
      return "set picture on " + target + ": " + names_.Object(operation.argument);
    case OperationKind::SetCaption:
      return "set caption on " + target + ": " + Narrow(operation.text);
    case OperationKind::SetEnabled:
      return "set enabled on " + target + ": " + std::to_string(operation.number);
    case OperationKind::RaiseStatusError:
      return "status check " + StatusInHex(operation.number) + ", " + target + ", " +
             std::string(NameOf(operation.interface)) + ", " +
             std::string(NameOf(operation.method));
    case OperationKind::ReleaseObjects:
      return "release objects" +
             list([&](const RuntimeObject* object) { return names_.Object(object); },
                  operation.objects);
    case OperationKind::ReleaseVariants:
      return "release variants" +
             list([&](const Variant& value) { return names_.Value(value); }, operation.variants);
    case OperationKind::ReleaseObject:
      return "release object " + target;
    case OperationKind::LateBoundGet:
      return "late-bound get " + std::to_string(operation.number) + " of " + target;
    case OperationKind::ConvertToInt32:
      return "convert " + names_.Handle(operation.number);
    case OperationKind::ExceptionHandler:
      return "exception handler " + std::string(operation.procedure) + " " +
             StatusInHex(operation.number);
  }
  // Any kind not handled above is described as "?".
  return "?";
}

}  // namespace birlo::runtime
