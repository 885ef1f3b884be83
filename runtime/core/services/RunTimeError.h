#pragma once
// A run-time error: what a failing control operation, late-bound get or conversion raises. It
// leaves the handler; the runtime reports it once the handler's clean-up has run.

#include <exception>
#include <string>

#include "objects/ControlKind.h"
#include "services/ControlMethods.h"
#include "services/Status.h"

namespace birlo::runtime {

// "0x80004005": how statuses are shown to people.
std::string StatusInHex(Status status);

class RunTimeError : public std::exception {
 public:
  // A control operation that returned a failing status.
  RunTimeError(Status status, std::string_view control, ControlKind interface,
               ControlMethod method);
  // A failure of one of the runtime's own services, described in words.
  RunTimeError(Status status, std::string description);

  Status StatusCode() const { return status_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  Status status_;
  std::string message_;
};

}  // namespace birlo::runtime
