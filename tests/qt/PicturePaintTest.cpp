// What the picture boxes draw after start-up, and how much of the pictures behind them is
// converted, and when.

#include <gtest/gtest.h>

#include <QPalette>
#include <QTest>
#include <map>
#include <string>

#include "ConvertedPicture.h"
#include "OutfitWindow.h"
#include "objects/Ref.h"

namespace birlo::testing {
namespace {

constexpr const char* kOutfitBoxes[] = {"bottoms",  "bottomtop", "nappy",
                                        "nappytop", "naked",     "toponly"};

class PicturePaintTest : public ::testing::Test {
 protected:
  PicturePaintTest() { window.LoadAndShow(); }

  OutfitWindow window;
};

// The picture is 542 x 498 and pic 545 x 497: the picture's bottom row is cut off, and a strip
// three pixels wide on the right shows the background.
TEST_F(PicturePaintTest, PicShowsTheFullyDressedPictureAtItsOwnSizeFromTheCorner) {
  QWidget& pic = window.ControlWidget("pic");
  const QImage shown = Grab(pic);
  ASSERT_EQ(shown.size(), QSize(545, 497));

  EXPECT_TRUE(SamePixels(shown.copy(0, 0, 542, 497),
                         StoredPictureOf(window.Box("bottomtop")).copy(0, 0, 542, 497)));
  QImage background(3, 497, QImage::Format_RGB32);
  background.fill(pic.palette().color(QPalette::Window));
  EXPECT_TRUE(SamePixels(shown.copy(542, 0, 3, 497), background));
}

TEST_F(PicturePaintTest, EachOutfitBoxShowsTheTopLeftCornerOfItsOwnPicture) {
  for (const char* name : kOutfitBoxes) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(SamePixels(Grab(window.ControlWidget(name)),
                           StoredPictureOf(window.Box(name)).copy(0, 0, 49, 41)));
  }
}

TEST(PictureDecodingTest, PicsOwnFirstPictureIsNeverDecoded) {
  OutfitWindow window;
  // Kept alive past Form_Load to look at it.
  const auto first = runtime::Ref<runtime::Picture>::Retain(&window.Box("pic").CurrentPicture());

  window.LoadAndShow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.ScreenShowsControlsInStoredOrder(); }));

  EXPECT_NE(&window.Box("pic").CurrentPicture(), first.get());
  EXPECT_EQ(first->Native(), nullptr);
}

QSize ConvertedSize(const runtime::Picture& picture) {
  const auto* converted = dynamic_cast<const runtime::qt::ConvertedPicture*>(picture.Native());
  return converted == nullptr ? QSize() : converted->Image().size();
}

// Start-up converts the 49 x 41 corner of each outfit picture and, for pic and bottomtop, the
// 542 x 497 that pic shows. pic converts each picture it takes the first time it shows it and
// keeps that with the picture, so switching back converts nothing again.
TEST(PictureDecodingTest, EachBoxConvertsWhatItShowsAndPicKeepsWhatItConverted) {
  OutfitWindow window;
  window.LoadAndShow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.ScreenShowsControlsInStoredOrder(); }));
  for (const char* name : kOutfitBoxes) {
    const QSize expected = std::string(name) == "bottomtop" ? QSize(542, 497) : QSize(49, 41);
    EXPECT_EQ(ConvertedSize(window.Box(name).CurrentPicture()), expected) << name;
  }

  const struct {
    const char* button;
    const char* outfit;
  } presses[] = {{"offtop", "bottoms"}, {"offpants", "nappy"},   {"offnappy", "naked"},
                 {"offnappy", "nappy"}, {"offpants", "bottoms"}, {"offtop", "bottomtop"}};
  std::map<std::string, const runtime::NativeImage*> shownInPic{
      {"bottomtop", window.Box("pic").CurrentPicture().Native()}};
  for (const auto& [button, outfit] : presses) {
    SCOPED_TRACE(std::string(button) + " to " + outfit);
    window.ClickAt(window.Button(button).geometry().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.ScreenShowsControlsInStoredOrder(); }));
    const runtime::Picture& shown = window.Box("pic").CurrentPicture();
    ASSERT_EQ(&shown, &window.Box(outfit).CurrentPicture());
    EXPECT_EQ(ConvertedSize(shown), QSize(542, 497));
    const auto firstShown = shownInPic.try_emplace(outfit, shown.Native()).first;
    EXPECT_EQ(shown.Native(), firstShown->second) << "converted again";
  }
  for (const char* name : {"nappytop", "toponly"}) {
    EXPECT_EQ(ConvertedSize(window.Box(name).CurrentPicture()), QSize(49, 41)) << name;
  }
}

}  // namespace
}  // namespace birlo::testing
