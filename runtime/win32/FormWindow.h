#pragma once
// The top-level window: the stored caption and client area, the program's icon, a child window
// per control stacked in stored order (earlier in front), its own Tab navigation by tab position,
// clicks to the event sink, and word to the backend when the user closes it.

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "Backend.h"
#include "ControlWindow.h"
#include "TabOrder.h"
#include "objects/Window.h"

namespace birlo::runtime::win32 {

class FormWindow {
 public:
  FormWindow(const Window& window, EventSink& events, std::function<void()> closedByUser);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  void Show();

  // Moves the focus for Tab and Shift+Tab pressed in this window; true when it took the message.
  bool Navigate(const MSG& message);

  HWND Handle() const { return handle_; }

  // The form's own messages; the rest get the default handling.
  LRESULT ReceiveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void MakeControls(const Window& window);
  void RestoreFocus();

  EventSink& events_;
  std::function<void()> closedByUser_;
  HWND handle_ = nullptr;
  std::vector<std::unique_ptr<ControlWindow>> controls_;  // in stored order
  TabOrder tabOrder_;
  HWND focusWhenInactive_ = nullptr;
};

}  // namespace birlo::runtime::win32
