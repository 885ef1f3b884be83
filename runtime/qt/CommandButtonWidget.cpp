#include "CommandButtonWidget.h"

#include <QString>

namespace birlo::runtime::qt {

CommandButtonWidget::CommandButtonWidget(CommandButton& button, EventSink& events, QWidget* parent)
    : QPushButton(parent), button_(button) {
  CaptionChanged();
  EnabledChanged();
  // A disabled button emits no click, and the runtime checks the flag again.
  connect(this, &QPushButton::clicked, this, [&events, id = button.Id()] { events.Click(id); });
  button_.AttachView(this);
}

CommandButtonWidget::~CommandButtonWidget() {
  button_.AttachView(nullptr);
}

void CommandButtonWidget::CaptionChanged() {
  setText(QString::fromStdU16String(button_.Caption()));
}

void CommandButtonWidget::EnabledChanged() {
  setEnabled(button_.Enabled());
}

}  // namespace birlo::runtime::qt
