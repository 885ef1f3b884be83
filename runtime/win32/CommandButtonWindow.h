#pragma once
// A command button as a real BUTTON control. Its clicks reach the form as BN_CLICKED, with the
// control's id.

#include "ControlWindow.h"
#include "objects/CommandButton.h"

namespace birlo::runtime::win32 {

class CommandButtonWindow final : public ControlWindow, private ControlView {
 public:
  CommandButtonWindow(CommandButton& button, HWND form, HFONT font);
  ~CommandButtonWindow() override;

 private:
  void CaptionChanged() override;
  void EnabledChanged() override;

  CommandButton& button_;
};

}  // namespace birlo::runtime::win32
