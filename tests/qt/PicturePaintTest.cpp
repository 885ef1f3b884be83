// What the picture boxes draw after start-up, and when the pictures behind them are decoded.

#include <gtest/gtest.h>

#include <QPalette>
#include <QTest>
#include <map>
#include <string>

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

// A box that takes a picture shares the image made when the picture was first shown; neither a
// switch nor a repaint decodes it again.
TEST(PictureDecodingTest, EachShownPictureIsDecodedOnceAndSharedByTheBoxesShowingIt) {
  OutfitWindow window;
  window.LoadAndShow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.ScreenShowsControlsInStoredOrder(); }));
  std::map<std::string, const runtime::NativeImage*> decoded;
  for (const char* name : kOutfitBoxes) {
    decoded[name] = window.Box(name).CurrentPicture().Native();
    EXPECT_NE(decoded[name], nullptr) << name;
  }

  const struct {
    const char* button;
    const char* outfit;
  } presses[] = {{"offtop", "bottoms"}, {"offpants", "nappy"}, {"offnappy", "naked"}};
  for (const auto& [button, outfit] : presses) {
    SCOPED_TRACE(button);
    window.ClickAt(window.Button(button).geometry().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.ScreenShowsControlsInStoredOrder(); }));
    EXPECT_EQ(window.Box("pic").CurrentPicture().Native(), decoded[outfit]);
  }
  for (const char* name : kOutfitBoxes) {
    EXPECT_EQ(window.Box(name).CurrentPicture().Native(), decoded[name]) << name;
  }
}

}  // namespace
}  // namespace birlo::testing
