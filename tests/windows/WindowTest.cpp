// Birlo.exe running under the real window system: the window and its controls where they are
// stored, stacked and tabbed as stored, the pictures it shows read back from the screen, the
// garment buttons clicked with the mouse, and the window closed by its close button.

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "RunningBirlo.h"
#include "ScreenImage.h"
#include "StoredPicture.h"
#include "UserInput.h"
#include "WaitFor.h"

namespace birlo::windows_tests {
namespace {

enum Id : int {
  toponly = 1,
  naked,
  offnappy,
  nappytop,
  nappy,
  bottomtop,
  bottoms,
  offpants,
  offtop,
  pic
};

struct Place {
  int id;
  const wchar_t* windowClass;
  int left, top, width, height;
};

constexpr std::array kPlaces{
    Place{toponly, L"BirloPictureBox", 288, 520, 49, 41},
    Place{naked, L"BirloPictureBox", 232, 520, 49, 41},
    Place{offnappy, L"Button", 272, 472, 273, 25},
    Place{nappytop, L"BirloPictureBox", 176, 520, 49, 41},
    Place{nappy, L"BirloPictureBox", 120, 520, 49, 41},
    Place{bottomtop, L"BirloPictureBox", 64, 520, 49, 41},
    Place{bottoms, L"BirloPictureBox", 8, 520, 49, 41},
    Place{offpants, L"Button", 272, 448, 273, 25},
    Place{offtop, L"Button", 272, 424, 273, 25},
    Place{pic, L"BirloPictureBox", 8, 8, 545, 497},
};

constexpr RECT kPicArea{8, 8, 553, 505};
constexpr RECT kButtonsArea{272, 424, 545, 497};  // the three buttons together, over pic

POINT CentreOnScreen(const RunningBirlo& birlo, int id) {
  const RECT place = birlo.OnScreen(birlo.PlaceOf(id));
  return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

bool Inside(const RECT& area, int x, int y) {
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// Pixels of pic's area that differ from the picture drawn from pic's top-left corner, the buttons
// left out; past the picture's right edge pic shows the window's background.
struct Comparison {
  int differences = 0;
  std::string first;
};

Comparison ComparePic(const RunningBirlo& birlo, const StoredPicture& picture) {
  const ScreenImage shown = ScreenImage::Capture(birlo.OnScreen(kPicArea));
  const std::uint32_t background = [] {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return std::uint32_t{GetRValue(face)} << 16 | std::uint32_t{GetGValue(face)} << 8 |
           GetBValue(face);
  }();
  Comparison comparison;
  for (int y = 0; y < shown.Height(); ++y) {
    for (int x = 0; x < shown.Width(); ++x) {
      if (Inside(kButtonsArea, x + kPicArea.left, y + kPicArea.top)) continue;
      const std::uint32_t expected = x < picture.Width() ? picture.At(x, y) : background;
      if (shown.At(x, y) == expected) continue;
      if (comparison.differences++ == 0) {
        comparison.first = "at " + std::to_string(x) + "," + std::to_string(y) + ": shown " +
                           std::to_string(shown.At(x, y)) + ", expected " +
                           std::to_string(expected);
      }
    }
  }
  return comparison;
}

bool PicShows(const RunningBirlo& birlo, const StoredPicture& picture) {
  return ComparePic(birlo, picture).differences == 0;
}

class BirloWindow : public testing::Test {
 protected:
  RunningBirlo birlo_;
};

TEST_F(BirloWindow, OpensWithItsCaptionAndClientSize) {
  EXPECT_EQ(birlo_.TextOf(birlo_.Form()), L"Birlo!");
  RECT client{};
  GetClientRect(birlo_.Form(), &client);
  EXPECT_EQ(client.right - client.left, 561);
  EXPECT_EQ(client.bottom - client.top, 566);
}

TEST_F(BirloWindow, ControlsStandAtTheirStoredPlaces) {
  for (const Place& expected : kPlaces) {
    SCOPED_TRACE(expected.id);
    const HWND control = birlo_.Control(expected.id);
    ASSERT_NE(control, nullptr);
    std::array<wchar_t, 64> windowClass{};
    GetClassNameW(control, windowClass.data(), static_cast<int>(windowClass.size()));
    EXPECT_STREQ(windowClass.data(), expected.windowClass);
    EXPECT_TRUE(IsWindowVisible(control));
    const RECT place = birlo_.PlaceOf(expected.id);
    EXPECT_EQ(place.left, expected.left);
    EXPECT_EQ(place.top, expected.top);
    EXPECT_EQ(place.right - place.left, expected.width);
    EXPECT_EQ(place.bottom - place.top, expected.height);
  }
}

TEST_F(BirloWindow, ControlsStoredEarlierLieInFront) {
  std::vector<int> frontToBack;
  for (HWND child = GetWindow(birlo_.Form(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    frontToBack.push_back(GetDlgCtrlID(child));
  }
  EXPECT_EQ(frontToBack, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  // Each button's top row covers the bottom row of the button above it, disabled or not: on
  // screen that row shows the lower button's top edge, as offtop's uncovered top row does.
  const RECT place = birlo_.PlaceOf(offtop);
  const ScreenImage shown = ScreenImage::Capture(birlo_.OnScreen(kButtonsArea));
  for (const int sharedRow : {birlo_.PlaceOf(offpants).top, birlo_.PlaceOf(offnappy).top}) {
    SCOPED_TRACE(sharedRow);
    for (int x = 1; x + 1 < place.right - place.left; ++x) {
      ASSERT_EQ(shown.At(x, sharedRow - kButtonsArea.top),
                shown.At(x, place.top - kButtonsArea.top))
          << "column " << x;
    }
  }
  // And offtop's own bottom edge, where nothing covers it, looks different from a top edge.
  EXPECT_NE(shown.At(1, place.bottom - 2 - kButtonsArea.top), shown.At(1, 0));
}

TEST_F(BirloWindow, ShowsEveryOutfitPictureFromItsTopLeftCorner) {
  const Comparison comparison = ComparePic(birlo_, StoredPicture("bottomtop"));
  EXPECT_EQ(comparison.differences, 0) << comparison.first;
  for (const auto& [id, name] : {std::pair{bottoms, "bottoms"},
                                 {bottomtop, "bottomtop"},
                                 {nappy, "nappy"},
                                 {nappytop, "nappytop"},
                                 {naked, "naked"},
                                 {toponly, "toponly"}}) {
    SCOPED_TRACE(name);
    const StoredPicture picture(name);
    const ScreenImage shown = ScreenImage::Capture(birlo_.OnScreen(birlo_.PlaceOf(id)));
    int differences = 0;
    for (int y = 0; y < shown.Height(); ++y) {
      for (int x = 0; x < shown.Width(); ++x) differences += shown.At(x, y) != picture.At(x, y);
    }
    EXPECT_EQ(differences, 0);
  }
}

struct Step {
  Id click;
  const char* outfit;  // the picture pic shows afterwards
  const wchar_t* topCaption;
  const wchar_t* pantsCaption;
  const wchar_t* nappyCaption;
  bool pantsEnabled;
  bool nappyEnabled;
};

// From fully dressed through every outfit and back; the first click is on the disabled button.
constexpr std::array kWalk{
    Step{offnappy, "bottomtop", L"Take off Top", L"Take off Pants", L"Take off Nappy", true, false},
    Step{offtop, "bottoms", L"Put on Top", L"Take off Pants", L"Take off Nappy", true, false},
    Step{offpants, "nappy", L"Put on Top", L"Put on Pants", L"Take off Nappy", true, true},
    Step{offnappy, "naked", L"Put on Top", L"Put on Pants", L"Put on Nappy", false, true},
    Step{offtop, "toponly", L"Take off Top", L"Put on Pants", L"Put on Nappy", false, true},
    Step{offnappy, "nappytop", L"Take off Top", L"Put on Pants", L"Take off Nappy", true, true},
    Step{offpants, "bottomtop", L"Take off Top", L"Take off Pants", L"Take off Nappy", true, false},
};

TEST_F(BirloWindow, ClicksWalkThroughAllSixOutfits) {
  for (const Step& step : kWalk) {
    SCOPED_TRACE(std::string("click ") + std::to_string(step.click) + ", then " + step.outfit);
    const StoredPicture expected(step.outfit);
    ClickAt(CentreOnScreen(birlo_, step.click));
    // pic repaints only once the handler has returned: when it shows the new outfit, the
    // captions and flags are final.
    ASSERT_TRUE(WaitFor([&] { return PicShows(birlo_, expected); }))
        << ComparePic(birlo_, expected).first;
    EXPECT_EQ(birlo_.TextOf(birlo_.Control(offtop)), step.topCaption);
    EXPECT_EQ(birlo_.TextOf(birlo_.Control(offpants)), step.pantsCaption);
    EXPECT_EQ(birlo_.TextOf(birlo_.Control(offnappy)), step.nappyCaption);
    EXPECT_TRUE(IsWindowEnabled(birlo_.Control(offtop)));
    EXPECT_EQ(IsWindowEnabled(birlo_.Control(offpants)) != FALSE, step.pantsEnabled);
    EXPECT_EQ(IsWindowEnabled(birlo_.Control(offnappy)) != FALSE, step.nappyEnabled);
  }
}

// The row where two buttons meet belongs to the lower one, which lies in front: a click there
// goes to it when it is enabled and does nothing when it is disabled, never to the one behind.
// A click that must change nothing is followed by checked ones, which would see any change.
struct RowClick {
  const char* what;
  POINT client;
  Step after;  // what the window shows afterwards; its click is not used
};

constexpr POINT kOfftopOffpantsRow{408, 448};
constexpr POINT kOffpantsOffnappyRow{408, 472};
constexpr POINT kOfftopCentre{408, 436};

constexpr std::array kRowClicks{
    RowClick{"offnappy's top row over offpants, offnappy disabled", kOffpantsOffnappyRow, kWalk[0]},
    RowClick{"offtop", kOfftopCentre, kWalk[1]},
    RowClick{"offpants' top row over offtop", kOfftopOffpantsRow, kWalk[2]},
    RowClick{"offnappy's top row over offpants", kOffpantsOffnappyRow, kWalk[3]},
    RowClick{"offpants' top row over offtop, offpants disabled", kOfftopOffpantsRow, kWalk[3]},
    RowClick{"offtop", kOfftopCentre, kWalk[4]},
    RowClick{"offnappy's top row over offpants", kOffpantsOffnappyRow, kWalk[5]},
};

TEST_F(BirloWindow, ARowTwoButtonsShareBelongsToTheOneInFrontEnabledOrNot) {
  for (const RowClick& click : kRowClicks) {
    const Step& step = click.after;
    SCOPED_TRACE(std::string("click on ") + click.what + ", then " + step.outfit);
    const StoredPicture expected(step.outfit);
    POINT screen = click.client;
    ClientToScreen(birlo_.Form(), &screen);
    ClickAt(screen);
    ASSERT_TRUE(WaitFor([&] { return PicShows(birlo_, expected); }))
        << ComparePic(birlo_, expected).first;
    EXPECT_EQ(birlo_.TextOf(birlo_.Control(offtop)), step.topCaption);
    EXPECT_EQ(birlo_.TextOf(birlo_.Control(offpants)), step.pantsCaption);
    EXPECT_EQ(birlo_.TextOf(birlo_.Control(offnappy)), step.nappyCaption);
    EXPECT_EQ(IsWindowEnabled(birlo_.Control(offpants)) != FALSE, step.pantsEnabled);
    EXPECT_EQ(IsWindowEnabled(birlo_.Control(offnappy)) != FALSE, step.nappyEnabled);
  }
}

TEST_F(BirloWindow, TabFollowsTabPositionsAndSkipsTheDisabledButton) {
  // A click on pic changes nothing but brings the window to the front, with the focus on the
  // first control in tab order.
  ClickAt(CentreOnScreen(birlo_, pic));
  ASSERT_TRUE(WaitFor([&] { return birlo_.Focus() == birlo_.Control(pic); }));
  for (const int id :
       {offtop, offpants, bottoms, bottomtop, nappy, nappytop, naked, toponly, pic}) {
    SCOPED_TRACE(id);
    PressKey(VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return birlo_.Focus() == birlo_.Control(id); }))
        << "the focus is on " << GetDlgCtrlID(birlo_.Focus());
  }
  PressKey(VK_TAB, /*withShift=*/true);
  EXPECT_TRUE(WaitFor([&] { return birlo_.Focus() == birlo_.Control(toponly); }));
}

TEST_F(BirloWindow, ClosingTheWindowEndsTheProcessWithExitCodeZero) {
  TITLEBARINFO titleBar{.cbSize = sizeof(TITLEBARINFO)};
  ASSERT_TRUE(GetTitleBarInfo(birlo_.Form(), &titleBar));
  constexpr int kCloseButton = 5;
  ASSERT_EQ(titleBar.rgstate[kCloseButton] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE),
            0u);
  // The close button is the last, square button at the title bar's right end.
  const RECT& bar = titleBar.rcTitleBar;
  const int side = bar.bottom - bar.top;
  ClickAt({bar.right - side / 2, (bar.top + bar.bottom) / 2});
  EXPECT_EQ(birlo_.WaitForExit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace birlo::windows_tests
