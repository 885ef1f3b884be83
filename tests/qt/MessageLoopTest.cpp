// How the message loop ends, and how the backend tells the user of an error.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include "OutfitWindow.h"

namespace birlo::testing {
namespace {

class MessageLoopTest : public ::testing::Test {
 protected:
  // Each test starts with the window loaded and on the screen.
  MessageLoopTest() { window.LoadAndShow(); }

  OutfitWindow window;
};

TEST_F(MessageLoopTest, ClosingTheWindowEndsTheLoopWithStatusZeroAndRunsNoHandler) {
  const QString caption = window.Button("offtop").text();
  // A zero-delay timer fires only once the loop below is running, so the close happens inside that
  // loop.
  QTimer::singleShot(0, &window.Form(), [this] { window.Form().windowHandle()->close(); });

  EXPECT_EQ(window.backend().RunMessageLoop(), 0);
  EXPECT_FALSE(window.Form().isVisible());
  // An unchanged caption shows that closing ran no click handler.
  EXPECT_EQ(window.Button("offtop").text(), caption);
  EXPECT_TRUE(window.ReportedErrors().empty());
}

TEST_F(MessageLoopTest, QuitEndsTheRunningLoopWithItsStatus) {
  // Called from inside the running loop; the form stays visible, since quitting does not close it.
  QTimer::singleShot(0, &window.Form(), [this] { window.backend().Quit(3); });

  EXPECT_EQ(window.backend().RunMessageLoop(), 3);
  EXPECT_TRUE(window.Form().isVisible());
}

TEST_F(MessageLoopTest, QuitBeforeTheLoopRunsEndsItAtOnce) {
  // Called before RunMessageLoop, which must still return this status at once instead of waiting
  // for a close.
  window.backend().Quit(1);

  EXPECT_EQ(window.backend().RunMessageLoop(), 1);
}

TEST_F(MessageLoopTest, ShowErrorWaitsUntilTheUserDismissesACriticalMessageBox) {
  QString shownText;
  QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
  QTimer dismisser;
  // ShowError blocks until its box closes, so only a timer firing inside the box's modal loop can
  // read and accept it; ticks before the box appears find no modal widget and return.
  QObject::connect(&dismisser, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shownText = box->text();
    shownIcon = box->icon();
    box->accept();
  });
  dismisser.start(10);

  window.backend().ShowError("Run-time error 5: something failed");

  EXPECT_EQ(shownText, "Run-time error 5: something failed");
  EXPECT_EQ(shownIcon, QMessageBox::Critical);
  // No modal widget remains once ShowError has returned.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace birlo::testing
