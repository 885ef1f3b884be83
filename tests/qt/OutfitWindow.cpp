/*
 * Builds the program's window on the Qt backend from Project1Program and gives tests ways to find
 * its widgets and runtime objects by name, click it, and compare its pixels. Each run-time error's
 * message is collected in reportedErrors_ rather than shown. The constructor builds the widgets
 * and then finds the top-level form by the window's name. LoadAndShow must run before anything
 * reads the screen. Every lookup throws std::runtime_error when a name is missing, so a test fails
 * at once, and ScreenShowsControlsInStoredOrder paints the controls itself and checks the screen
 * against that.
 */
#include "OutfitWindow.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstddef>
#include <stdexcept>

#include "PlatformEntry.h"
#include "Project1Program.h"
#include "StoredBitmap.h"

namespace birlo::testing {
namespace {

QString Text(std::string_view text) {
  // Passes the size explicitly, since a string_view need not end in a null.
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* FindTopLevel(std::string_view name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == Text(name)) return widget;
  }
  throw std::runtime_error("no top-level window " + std::string(name));
}

}  // namespace

// reportedErrors_ is declared before runtime_, so the vector already exists when the runtime is
// given this callback.
OutfitWindow::OutfitWindow()
    : runtime_(Project1Program(),
               [this](const runtime::RunTimeError& error) {
                 reportedErrors_.emplace_back(error.what());
               }),
      backend_(runtime::qt::MakeQtBackend("Birlo")) {
  // Build creates the widgets, so the top-level form can only be looked up after it.
  backend_->Build(runtime_.window(), runtime_);
  form_ = FindTopLevel(runtime_.window().Name());
}

void OutfitWindow::LoadAndShow() {
  // A failed load event throws before the window is shown.
  if (!runtime_.RaiseLoad()) throw std::runtime_error("the load event failed");
  backend_->Show();
  if (!QTest::qWaitForWindowExposed(form_)) throw std::runtime_error("the window never showed");
}

QWidget& OutfitWindow::ControlWidget(std::string_view name) const {
  // Only widgets directly under the form count, so a nested widget with the same name is not
  // found.
  auto* widget = form_->findChild<QWidget*>(Text(name), Qt::FindDirectChildrenOnly);
  if (widget == nullptr) throw std::runtime_error("no widget for " + std::string(name));
  return *widget;
}

QPushButton& OutfitWindow::Button(std::string_view name) const {
  // qobject_cast yields null for a widget that is not a QPushButton, which is then reported by
  // name.
  auto* button = qobject_cast<QPushButton*>(&ControlWidget(name));
  if (button == nullptr) throw std::runtime_error(std::string(name) + " is no push button");
  return *button;
}

runtime::PictureBox& OutfitWindow::Box(std::string_view name) const {
  for (const runtime::Ref<runtime::Control>& control : runtime_.window().Controls()) {
    // Both name and kind must match; the kind check is what the static_cast below relies on.
    if (control->Name() == name && control->KindOfControl() == runtime::ControlKind::PictureBox) {
      return static_cast<runtime::PictureBox&>(*control);
    }
  }
  throw std::runtime_error("no picture box " + std::string(name));
}

void OutfitWindow::ClickAt(QPoint point) const {
  QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
}

QImage OutfitWindow::OnScreen(QRect area) const {
  // Reads the screen by window id, so it shows what is really displayed rather than a fresh paint;
  // RGB32 matches the format of the images it is compared with.
  return form_->screen()
      ->grabWindow(form_->winId(), area.x(), area.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

::testing::AssertionResult OutfitWindow::ScreenShowsControlsInStoredOrder() const {
  QImage composed(form_->size(), QImage::Format_RGB32);
  // Starts from the window colour, which remains wherever no control draws.
  composed.fill(form_->palette().color(QPalette::Window));
  QPainter painter(&composed);
  const auto controls = runtime_.window().Controls();
  // Reverse order: the last stored control is painted first, so the first stored one ends on top.
  for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
    QWidget& widget = ControlWidget((*control)->Name());
    // Without its window background, so what lies behind shows through where it draws nothing.
    widget.render(&painter, widget.pos(), QRegion(), QWidget::DrawChildren);
  }
  // Painting must be finished before the composed image is compared.
  painter.end();
  // form_->rect() starts at (0, 0), the client area's corner, so the whole client area is
  // compared.
  return SamePixels(OnScreen(form_->rect()), composed);
}

QImage Grab(QWidget& widget) {
  // grab() paints the widget afresh into a pixmap; converting to RGB32 lets it compare with screen
  // grabs.
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage StoredPictureOf(const runtime::PictureBox& box) {
  return DecodeStoredBitmap(box.CurrentPicture().Bytes().bitmapFile);
}

::testing::AssertionResult SamePixels(const QImage& actual, const QImage& expected) {
  // Sizes must agree first, because the loop below calls pixel() on expected at every point of
  // actual.
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure()
           << "sizes differ: " << actual.width() << "x" << actual.height() << " against "
           << expected.width() << "x" << expected.height();
  }
  int differing = 0;
  QPoint first;
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      if (actual.pixel(x, y) == expected.pixel(x, y)) continue;
      // Records the first differing pixel in row-major order, while the count goes on to include
      // every one.
      if (differing++ == 0) first = {x, y};
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differing << " pixels differ, the first at (" << first.x() << ", " << first.y()
         << "): " << std::hex << actual.pixel(first) << " against " << expected.pixel(first);
}

}  // namespace birlo::testing
