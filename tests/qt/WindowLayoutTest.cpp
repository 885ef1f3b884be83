// Where the controls stand, which lies in front, the tab order and the buttons' first state, in
// the real window after start-up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "OutfitWindow.h"

namespace birlo::testing {
namespace {

// Each test gets a fresh window, built and shown by LoadAndShow in the fixture's constructor, so
// no state carries over between tests.
class WindowLayoutTest : public ::testing::Test {
 protected:
  WindowLayoutTest() { window.LoadAndShow(); }

  OutfitWindow window;
};

TEST_F(WindowLayoutTest, WindowHasItsCaptionAndAClientAreaTheUserCannotResize) {
  QWidget& form = window.Form();
  EXPECT_EQ(form.windowTitle(), "Birlo!");
  EXPECT_EQ(form.size(), QSize(561, 566));

  // Asks for a larger size; a window whose minimum and maximum sizes are equal keeps 561 by 566.
  form.resize(700, 700);

  EXPECT_EQ(form.size(), QSize(561, 566));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

TEST_F(WindowLayoutTest, EveryControlIsShownAtItsStoredPixelRectangle) {
  const struct {
    const char* name;
    QRect rect;
  } expected[] = {
      {"toponly", {288, 520, 49, 41}},   {"naked", {232, 520, 49, 41}},
      {"offnappy", {272, 472, 273, 25}}, {"nappytop", {176, 520, 49, 41}},
      {"nappy", {120, 520, 49, 41}},     {"bottomtop", {64, 520, 49, 41}},
      {"bottoms", {8, 520, 49, 41}},     {"offpants", {272, 448, 273, 25}},
      {"offtop", {272, 424, 273, 25}},   {"pic", {8, 8, 545, 497}},
  };
  for (const auto& [name, rect] : expected) {
    SCOPED_TRACE(name);
    const QWidget& widget = window.ControlWidget(name);
    EXPECT_EQ(widget.geometry(), rect);
    EXPECT_TRUE(widget.isVisible());
  }
}

// childAt returns the topmost child under a point, so points where the buttons overlap pic show
// which control lies in front.
TEST_F(WindowLayoutTest, ControlStoredEarlierLiesInFront) {
  const struct {
    QPoint point;
    const char* frontmost;  // empty where only the window's background lies
  } expected[] = {
      {{408, 436}, "offtop"},   {{272, 424}, "offtop"},   {{408, 448}, "offpants"},
      {{544, 471}, "offpants"}, {{408, 472}, "offnappy"}, {{408, 496}, "offnappy"},
      {{408, 423}, "pic"},      {{408, 497}, "pic"},      {{271, 448}, "pic"},
      {{545, 448}, "pic"},      {{100, 100}, "pic"},      {{552, 504}, "pic"},
      {{8, 520}, "bottoms"},    {{336, 560}, "toponly"},  {{57, 540}, ""},
      {{408, 510}, ""},
  };
  // The points probe the edges, which end one short of x plus width: offtop spans x 272 to 544, so
  // (545, 448) falls on pic; pic's last pixel is (552, 504); (57, 540) lies just right of bottoms,
  // whose last column is 56; and (408, 510) lies between pic and the button row.
  for (const auto& [point, frontmost] : expected) {
    SCOPED_TRACE(std::to_string(point.x()) + ", " + std::to_string(point.y()));
    const QWidget* found = window.Form().childAt(point);
    // No child at the point gives a null pointer, which is compared as an empty name.
    EXPECT_EQ(found == nullptr ? QString() : found->objectName(), frontmost);
  }
  // qWaitFor keeps processing events and retrying until the check passes or times out, since
  // painting can lag behind the widgets; the failure message comes from one more check.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.ScreenShowsControlsInStoredOrder(); }))
      << window.ScreenShowsControlsInStoredOrder().message();
}

TEST_F(WindowLayoutTest, FocusChainRunsInTabPositionOrder) {
  const std::vector<QString> controls = {"pic",   "offtop",   "offpants", "bottoms", "bottomtop",
                                         "nappy", "nappytop", "offnappy", "naked",   "toponly"};
  QWidget* const start = &window.ControlWidget("pic");
  std::vector<QString> chain;
  QWidget* widget = start;
  // The focus chain is circular, so the walk stops on coming back to pic; widgets in the chain
  // that are not in the list are skipped.
  do {
    if (std::ranges::find(controls, widget->objectName()) != controls.end()) {
      chain.push_back(widget->objectName());
    }
    widget = widget->nextInFocusChain();
  } while (widget != start);
  EXPECT_EQ(chain, controls);
}

// Tab skips a disabled button, so offnappy joins the round once the pants are off.
TEST_F(WindowLayoutTest, TabKeyMovesFocusInTabOrder) {
  QWidget& form = window.Form();
  // Key clicks move focus only in the active window, so the test waits until the form is active.
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Where the focus goes on each of the presses, starting from pic.
  const auto tabRound = [&](std::size_t presses) {
    // Every round starts from pic with a tab reason, so both rounds begin at the same place.
    window.ControlWidget("pic").setFocus(Qt::TabFocusReason);
    std::vector<QString> reached;
    for (std::size_t i = 0; i < presses && QApplication::focusWidget() != nullptr; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached.push_back(QApplication::focusWidget()->objectName());
    }
    return reached;
  };

  // Nine presses come back round to pic: offnappy starts disabled, so Tab passes over it.
  EXPECT_EQ(tabRound(9), (std::vector<QString>{"offtop", "offpants", "bottoms", "bottomtop",
                                               "nappy", "nappytop", "naked", "toponly", "pic"}));

  // Taking the pants off enables offnappy, so the next round needs one more press.
  window.ClickAt(window.Button("offpants").geometry().center());
  ASSERT_TRUE(window.Button("offnappy").isEnabled());

  EXPECT_EQ(tabRound(10),
            (std::vector<QString>{"offtop", "offpants", "bottoms", "bottomtop", "nappy", "nappytop",
                                  "offnappy", "naked", "toponly", "pic"}));
}

TEST_F(WindowLayoutTest, ButtonsShowTheirStoredCaptionsAndEnabledFlags) {
  const struct {
    const char* name;
    const char* caption;
    bool enabled;
  } expected[] = {
      {"offtop", "Take off Top", true},
      {"offpants", "Take off Pants", true},
      {"offnappy", "Take off Nappy", false},
  };
  for (const auto& [name, caption, enabled] : expected) {
    SCOPED_TRACE(name);
    EXPECT_EQ(window.Button(name).text(), caption);
    EXPECT_EQ(window.Button(name).isEnabled(), enabled);
  }
}

}  // namespace
}  // namespace birlo::testing
