#pragma once
// Birlo.exe when it cannot start: a damaged copy of it written beside the test, and a run of a
// program that ends with a start-up failure, its message box read and dismissed with a key as a
// user would.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace birlo::windows_tests {

// Writes a copy of Birlo.exe whose stored block has the byte at the offset changed (every bit
// flipped) into the temporary folder, and returns its path.
std::wstring DamagedCopy(std::size_t offsetInBlock);

// Writes a copy of Birlo.exe with the bytes at the file offset replaced into the temporary
// folder, and returns its path.
std::wstring PatchedCopy(std::size_t offsetInFile, std::span<const std::byte> replacement);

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
