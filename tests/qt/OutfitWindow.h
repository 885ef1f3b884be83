#pragma once
// The program's real window on the Qt backend, built from the program's own data, and the ways a
// test looks at it and drives it as a user would: real mouse clicks, the screen's pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Backend.h"
#include "Runtime.h"
#include "objects/PictureBox.h"

namespace birlo::testing {

class OutfitWindow {
 public:
  // Built and hidden; Form_Load has not run.
  OutfitWindow();

  // Raises the load event, shows the window and waits until it is on the screen.
  void LoadAndShow();

  runtime::Runtime& runtime() { return runtime_; }
  runtime::Backend& backend() { return *backend_; }
  const std::vector<std::string>& ReportedErrors() const { return reportedErrors_; }

  QWidget& Form() const { return *form_; }
  QWidget& ControlWidget(std::string_view name) const;
  QPushButton& Button(std::string_view name) const;
  runtime::PictureBox& Box(std::string_view name) const;

  // A real mouse click, in client coordinates: it reaches whatever lies in front at the point.
  void ClickAt(QPoint point) const;

  // What the window shows on the screen now, in client coordinates.
  QImage OnScreen(QRect area) const;

  // The screen shows the controls drawn one over another from the last stored to the first, so
  // that a control stored earlier lies in front.
  ::testing::AssertionResult ScreenShowsControlsInStoredOrder() const;

 private:
  std::vector<std::string> reportedErrors_;
  runtime::Runtime runtime_;
  std::unique_ptr<runtime::Backend> backend_;
  QWidget* form_ = nullptr;
};

// What the widget draws, freshly painted.
QImage Grab(QWidget& widget);

// The stored picture of the box's current picture object, read by hand.
QImage StoredPictureOf(const runtime::PictureBox& box);

::testing::AssertionResult SamePixels(const QImage& actual, const QImage& expected);

}  // namespace birlo::testing
