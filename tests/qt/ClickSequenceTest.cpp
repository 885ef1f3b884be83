// Real mouse clicks in the real window, through all six outfits: after each, pic shows the new
// outfit's picture on the screen, and the captions and enabled buttons follow it. Clicks on a
// disabled button or on a picture box change nothing.

#include <gtest/gtest.h>

#include <QTest>
#include <map>
#include <string>

#include "OutfitWindow.h"

namespace birlo::testing {
namespace {

struct WindowState {
  const char* outfit;  // the box whose picture pic shows
  const char* topCaption;
  const char* pantsCaption;
  const char* nappyCaption;
  bool pantsEnabled;
  bool nappyEnabled;
};

constexpr WindowState kFullyDressed{"bottomtop",      "Take off Top", "Take off Pants",
                                    "Take off Nappy", true,           false};
constexpr WindowState kBottoms{"bottoms",        "Put on Top", "Take off Pants",
                               "Take off Nappy", true,         false};
constexpr WindowState kNappy{"nappy", "Put on Top", "Put on Pants", "Take off Nappy", true, true};
constexpr WindowState kNaked{"naked", "Put on Top", "Put on Pants", "Put on Nappy", false, true};
constexpr WindowState kTopOnly{"toponly",      "Take off Top", "Put on Pants",
                               "Put on Nappy", false,          true};
constexpr WindowState kNappyTop{"nappytop",       "Take off Top", "Put on Pants",
                                "Take off Nappy", true,           true};

// Points in the client area. The buttons are 25 pixels high with tops 24 apart, so the row
// where two meet belongs to the lower one.
constexpr QPoint kOfftop{408, 436};
constexpr QPoint kOffpants{408, 460};
constexpr QPoint kOffnappy{408, 484};
constexpr QPoint kOfftopOffpantsRow{408, 448};
constexpr QPoint kOffpantsOffnappyRow{408, 472};
constexpr QPoint kOnPic{100, 100};
constexpr QPoint kOnNakedBox{256, 540};

class ClickSequenceTest : public ::testing::Test {
 protected:
  ClickSequenceTest() {
    window.LoadAndShow();
    for (const char* outfit : {"bottomtop", "bottoms", "nappy", "naked", "toponly", "nappytop"}) {
      pictures[outfit] = StoredPictureOf(window.Box(outfit)).copy(0, 0, 542, 497);
    }
  }

  void ExpectShows(const WindowState& state) {
    EXPECT_TRUE(SamePixels(Grab(window.ControlWidget("pic")).copy(0, 0, 542, 497),
                           pictures.at(state.outfit)))
        << "pic should show " << state.outfit;
    EXPECT_EQ(window.Button("offtop").text(), state.topCaption);
    EXPECT_EQ(window.Button("offpants").text(), state.pantsCaption);
    EXPECT_EQ(window.Button("offnappy").text(), state.nappyCaption);
    EXPECT_TRUE(window.Button("offtop").isEnabled());
    EXPECT_EQ(window.Button("offpants").isEnabled(), state.pantsEnabled);
    EXPECT_EQ(window.Button("offnappy").isEnabled(), state.nappyEnabled);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.ScreenShowsControlsInStoredOrder(); }))
        << window.ScreenShowsControlsInStoredOrder().message();
    EXPECT_TRUE(window.ReportedErrors().empty());
  }

  OutfitWindow window;
  std::map<std::string, QImage> pictures;
};

TEST_F(ClickSequenceTest, ClicksVisitAllSixOutfitsAndIgnoredClicksChangeNothing) {
  const struct {
    const char* click;
    QPoint at;
    WindowState after;
  } steps[] = {
      {"offnappy while disabled", kOffnappy, kFullyDressed},
      {"offnappy's top row, over offpants, while offnappy is disabled", kOffpantsOffnappyRow,
       kFullyDressed},
      {"offtop", kOfftop, kBottoms},
      {"offpants' top row, over offtop", kOfftopOffpantsRow, kNappy},
      {"offnappy", kOffnappy, kNaked},
      {"offpants while disabled", kOffpants, kNaked},
      {"offpants' top row, over offtop, while offpants is disabled", kOfftopOffpantsRow, kNaked},
      {"pic", kOnPic, kNaked},
      {"offtop", kOfftop, kTopOnly},
      {"the naked box", kOnNakedBox, kTopOnly},
      {"offnappy's top row, over offpants", kOffpantsOffnappyRow, kNappyTop},
      {"offpants", kOffpants, kFullyDressed},
  };
  ExpectShows(kFullyDressed);
  for (const auto& [click, at, after] : steps) {
    SCOPED_TRACE(std::string("click on ") + click);
    window.ClickAt(at);
    ExpectShows(after);
  }
}

}  // namespace
}  // namespace birlo::testing
