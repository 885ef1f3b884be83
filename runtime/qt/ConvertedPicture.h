#pragma once
// What the boxes showing a picture object draw: the top-left part of its picture that the largest
// of them shows, converted on the first paint that needs it and kept with the picture while it
// lives. A box that shows more than was converted converts again, larger, and from then on every
// box showing the picture draws that one image.

#include <QImage>
#include <QSize>
#include <utility>

#include "objects/Picture.h"

namespace birlo::runtime::qt {

class ConvertedPicture final : public NativeImage {
 public:
  ConvertedPicture(QImage image, QSize pictureSize)
      : image_(std::move(image)), pictureSize_(pictureSize) {}

  const QImage& Image() const { return image_; }
  // Whether the image holds all that a box of this size shows of the picture.
  bool Covers(QSize box) const {
    const QSize shown = box.boundedTo(pictureSize_);
    return image_.width() >= shown.width() && image_.height() >= shown.height();
  }

 private:
  QImage image_;
  QSize pictureSize_;
};

// An image that holds at least the part of the picture that a box of the given size shows.
const QImage& ConvertedPartOf(Picture& picture, QSize box);

}  // namespace birlo::runtime::qt
