#pragma once
// The top-level window: the stored caption, a client area of the stored size that the user
// cannot resize, and word to the backend when the user closes it.

#include <QWidget>
#include <functional>

#include "objects/Window.h"

namespace birlo::runtime::qt {

class FormWidget final : public QWidget {
 public:
  FormWidget(const Window& window, std::function<void()> closedByUser);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<void()> closedByUser_;
};

}  // namespace birlo::runtime::qt
