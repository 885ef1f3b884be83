#include "PictureBoxWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "ConvertedPicture.h"

namespace birlo::runtime::qt {

PictureBoxWidget::PictureBoxWidget(PictureBox& box, QWidget* parent) : QWidget(parent), box_(box) {
  // Every pixel is painted below, so Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Reached by Tab in its place in the tab order, but not by a click.
  setFocusPolicy(Qt::TabFocus);
  box_.AttachView(this);
}

PictureBoxWidget::~PictureBoxWidget() {
  box_.AttachView(nullptr);
}

void PictureBoxWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QImage& image = ConvertedPartOf(box_.CurrentPicture(), size());
  painter.drawImage(QPoint(0, 0), image);
  const QRegion background = QRegion(event->rect()).subtracted(QRegion(image.rect()));
  for (const QRect& part : background) painter.fillRect(part, palette().window());
}

void PictureBoxWidget::PictureChanged() {
  update();
}

}  // namespace birlo::runtime::qt
