#pragma once
// A picture box: draws the picture object it holds at its own size from its top-left corner,
// cut off at the box's edges, on the window's background.

#include <QWidget>

#include "objects/PictureBox.h"

namespace birlo::runtime::qt {

class PictureBoxWidget final : public QWidget, private ControlView {
 public:
  PictureBoxWidget(PictureBox& box, QWidget* parent);
  ~PictureBoxWidget() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PictureChanged() override;

  PictureBox& box_;
};

}  // namespace birlo::runtime::qt
