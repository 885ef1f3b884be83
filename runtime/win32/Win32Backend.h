#pragma once
// The backend on the plain Win32 API: one top-level window with a child window per control, and
// the thread's message queue as the message loop.

#include <memory>
#include <string>

#include "Backend.h"
#include "FormWindow.h"

namespace birlo::runtime::win32 {

class Win32Backend final : public Backend {
 public:
  // Message boxes with no window to take a title from carry the program's name.
  explicit Win32Backend(const std::string& programName);
  ~Win32Backend() override = default;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  void Build(Window& window, EventSink& events) override;
  void Show() override;
  int RunMessageLoop() override;
  void Quit(int exitStatus) override;
  void ShowError(std::string_view message) override;
  void ShowStartupFailure(std::string_view message) override;
  void Destroy() override;

 private:
  std::wstring programName_;
  std::unique_ptr<FormWindow> form_;
};

}  // namespace birlo::runtime::win32
