#pragma once
// The child window that shows one control, made at the control's stored place in the form's
// client area, with the control's id as its child id. Destroyed with its owner.

#include <windows.h>

namespace birlo::runtime::win32 {

class ControlWindow {
 public:
  virtual ~ControlWindow() = default;
  ControlWindow(const ControlWindow&) = delete;
  ControlWindow& operator=(const ControlWindow&) = delete;

  HWND Handle() const { return handle_; }

 protected:
  ControlWindow() = default;

  HWND handle_ = nullptr;
};

// Overlapping siblings paint only where they are in front, in the stacking order set on them.
inline constexpr DWORD kControlStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

}  // namespace birlo::runtime::win32
