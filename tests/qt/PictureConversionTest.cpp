// A picture box converts only the part of its picture that it shows, straight from the stored
// rows, and boxes that show one picture object share the larger part: checked on a small picture
// of 542-pixel rows (1626 bytes, filled out to 1628 with bytes that must never show), pixel by
// pixel against the stored picture read by hand.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ConvertedPicture.h"
#include "OutfitWindow.h"
#include "PictureBoxWidget.h"
#include "StoredBitmap.h"
#include "definition/Bitmap.h"
#include "objects/Picture.h"
#include "objects/PictureBox.h"
#include "objects/Ref.h"

namespace birlo::testing {
namespace {

constexpr int kPictureWidth = 542;
constexpr int kPictureHeight = 6;
constexpr std::byte kPadding{0xEE};

void PutLittleEndian(std::vector<std::byte>& bytes, std::size_t offset, std::uint32_t value,
                     std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    bytes[offset + i] = static_cast<std::byte>(value >> (8 * i) & 0xFF);
  }
}

// A stored picture's bitmap file whose every pixel differs from its neighbours and from the rows
// above and below, so that a row read from the wrong place, a wrong stride or a swapped channel
// shows.
std::vector<std::byte> SmallPictureFile() {
  const auto stride = static_cast<std::size_t>(definition::BitmapStride(kPictureWidth));
  const std::size_t imageSize = stride * kPictureHeight;
  std::vector<std::byte> file(54 + imageSize, kPadding);
  file[0] = std::byte{'B'};
  file[1] = std::byte{'M'};
  PutLittleEndian(file, 2, static_cast<std::uint32_t>(file.size()), 4);
  PutLittleEndian(file, 6, 0, 4);  // reserved
  PutLittleEndian(file, 10, 54, 4);
  PutLittleEndian(file, 14, 40, 4);
  PutLittleEndian(file, 18, kPictureWidth, 4);
  PutLittleEndian(file, 22, kPictureHeight, 4);
  PutLittleEndian(file, 26, 1, 2);
  PutLittleEndian(file, 28, 24, 2);
  PutLittleEndian(file, 30, 0, 4);
  PutLittleEndian(file, 34, static_cast<std::uint32_t>(imageSize), 4);
  PutLittleEndian(file, 38, 3780, 4);
  PutLittleEndian(file, 42, 3780, 4);
  PutLittleEndian(file, 46, 0, 4);  // no colour table
  PutLittleEndian(file, 50, 0, 4);
  for (std::size_t row = 0; row < kPictureHeight; ++row) {
    for (std::size_t x = 0; x < kPictureWidth; ++x) {
      std::byte* pixel = &file[54 + row * stride + x * 3];
      pixel[0] = static_cast<std::byte>(x);                    // blue
      pixel[1] = static_cast<std::byte>(40 * row + x / 256);   // green
      pixel[2] = static_cast<std::byte>(255 - x % 128 - row);  // red
    }
  }
  return file;
}

// Picture boxes over one picture object, each in a widget of its own size, not shown: a grab
// paints a box as the window would.
class BoxesOverOnePicture {
 public:
  BoxesOverOnePicture() : picture_(runtime::Picture::Load({file_})) {}

  QWidget& AddBox(QSize size) {
    const auto id = static_cast<runtime::ControlId>(boxes_.size() + 1);
    boxes_.push_back(
        runtime::MakeRef<runtime::PictureBox>(id, "box", runtime::Placement{}, 0, picture_));
    auto* widget = new runtime::qt::PictureBoxWidget(*boxes_.back(), &host_);
    widget->resize(size);
    return *widget;
  }

  // The size of the converted image that the boxes share; empty if there is none.
  QSize Converted() const {
    const auto* converted = dynamic_cast<const runtime::qt::ConvertedPicture*>(picture_->Native());
    return converted == nullptr ? QSize() : converted->Image().size();
  }
  const runtime::NativeImage* Native() const { return picture_->Native(); }

  // What the box paints, against the stored picture drawn from its top-left corner on the
  // window's background.
  ::testing::AssertionResult ShowsThePicture(QWidget& box) const {
    QImage expected(box.size(), QImage::Format_RGB32);
    expected.fill(box.palette().color(QPalette::Window));
    QPainter painter(&expected);
    painter.drawImage(QPoint(0, 0), stored_);
    painter.end();
    return SamePixels(Grab(box), expected);
  }

 private:
  int argc_ = 1;
  char name_[5] = "test";
  char* argv_[2] = {name_, nullptr};
  QApplication application_{argc_, argv_};
  const std::vector<std::byte> file_ = SmallPictureFile();
  const QImage stored_ = DecodeStoredBitmap(file_);
  runtime::Ref<runtime::Picture> picture_;
  std::vector<runtime::Ref<runtime::PictureBox>> boxes_;  // outlive their widgets, which host_ owns
  QWidget host_;
};

TEST(PictureConversionTest, ABoxConvertsOnlyThePartItShowsFromTheTopLeftCorner) {
  const struct {
    const char* box;
    QSize size;
    QSize converted;
  } cases[] = {
      {"larger than the picture both ways", {545, 8}, {542, 6}},
      {"smaller both ways: the top rows, stored last", {49, 4}, {49, 4}},
      {"wider and shorter: whole rows, up to their padding", {545, 4}, {542, 4}},
      {"narrower and taller", {49, 8}, {49, 6}},
  };
  for (const auto& [box, size, converted] : cases) {
    SCOPED_TRACE(box);
    BoxesOverOnePicture boxes;
    QWidget& widget = boxes.AddBox(size);
    EXPECT_TRUE(boxes.ShowsThePicture(widget));
    EXPECT_EQ(boxes.Converted(), converted);
  }
}

// Whichever paints first, both boxes end up drawing one image that holds what either shows, and
// no later paint of either converts again.
TEST(PictureConversionTest, BoxesShowingOnePictureShareOneConvertedPartLargeEnoughForBoth) {
  const struct {
    const char* order;
    QSize first;
    QSize second;
  } cases[] = {
      {"the smaller box first", {49, 4}, {545, 8}},
      {"the larger box first", {545, 8}, {49, 4}},
      {"neither box holds the other", {49, 8}, {545, 4}},
  };
  for (const auto& [order, firstSize, secondSize] : cases) {
    SCOPED_TRACE(order);
    BoxesOverOnePicture boxes;
    QWidget& first = boxes.AddBox(firstSize);
    QWidget& second = boxes.AddBox(secondSize);
    EXPECT_TRUE(boxes.ShowsThePicture(first));
    EXPECT_EQ(boxes.Converted(), firstSize.boundedTo({542, 6}));
    EXPECT_TRUE(boxes.ShowsThePicture(second));
    EXPECT_EQ(boxes.Converted(), QSize(542, 6));
    const runtime::NativeImage* shared = boxes.Native();
    EXPECT_TRUE(boxes.ShowsThePicture(first));
    EXPECT_TRUE(boxes.ShowsThePicture(second));
    EXPECT_EQ(boxes.Native(), shared);
  }
}

}  // namespace
}  // namespace birlo::testing
