#pragma once
// A run of a program that ends with a start-up failure, such as a damaged copy of Birlo.exe:
// its message box read and dismissed with a key as a user would.

#include <windows.h>

#include <optional>
#include <string>

namespace birlo::windows_tests {

struct StartupFailure {
  bool boxShown = false;
  std::wstring title;             // the message box's
  std::wstring text;              // the message box's
  std::string standardError;      // all the program wrote there
  std::optional<DWORD> exitCode;  // none if it had not ended within the bound
};

// Runs the program with its standard error in a file, waits for its message box (at most the
// bound), reads the box, dismisses it with the Enter key and waits for the program to end.
StartupFailure RunUntilStartupFailure(const std::wstring& program);

}  // namespace birlo::windows_tests
