#include "FormWidget.h"

#include <QCloseEvent>
#include <QString>

#include "PixelRect.h"

namespace birlo::runtime::qt {

FormWidget::FormWidget(const Window& window, std::function<void()> closedByUser)
    : closedByUser_(std::move(closedByUser)) {
  setObjectName(QString::fromLatin1(window.Name()));
  setWindowTitle(QString::fromStdU16String(window.Caption()));
  // The stored left and top place the client area on the screen.
  const QRect clientArea = PixelRect(window.ClientAreaInTwips());
  setGeometry(clientArea);
  setFixedSize(clientArea.size());
}

void FormWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  closedByUser_();
}

}  // namespace birlo::runtime::qt
