#pragma once
// A command button: shows the button's caption and enabled flag and hands its clicks to the
// runtime.

#include <QPushButton>

#include "Backend.h"
#include "objects/CommandButton.h"

namespace birlo::runtime::qt {

class CommandButtonWidget final : public QPushButton, private ControlView {
 public:
  CommandButtonWidget(CommandButton& button, EventSink& events, QWidget* parent);
  ~CommandButtonWidget() override;

 private:
  void CaptionChanged() override;
  void EnabledChanged() override;

  CommandButton& button_;
};

}  // namespace birlo::runtime::qt
