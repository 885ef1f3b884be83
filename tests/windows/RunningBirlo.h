#pragma once
// Birlo.exe started as a process of its own, with its window found once it shows; ended when the
// test lets go of it, if the test has not closed it.

#include <windows.h>

#include <optional>
#include <string>

namespace birlo::windows_tests {

class RunningBirlo {
 public:
  RunningBirlo();
  ~RunningBirlo();
  RunningBirlo(const RunningBirlo&) = delete;
  RunningBirlo& operator=(const RunningBirlo&) = delete;

  HWND Form() const { return form_; }
  HANDLE Process() const { return process_.hProcess; }
  // The child window of the control with the stored id.
  HWND Control(int id) const;

  // A rectangle of the client area (as GetClientRect gives it) in screen coordinates.
  RECT OnScreen(const RECT& client) const;
  // A control's rectangle in client coordinates.
  RECT PlaceOf(int id) const;

  // The control that has the keyboard focus in Birlo's GUI thread.
  HWND Focus() const;

  std::wstring TextOf(HWND window) const;

  // The process's exit code once it has ended, or none if it is still running after the bound.
  std::optional<DWORD> WaitForExit() const;

 private:
  PROCESS_INFORMATION process_{};
  HWND form_ = nullptr;
};

}  // namespace birlo::windows_tests
