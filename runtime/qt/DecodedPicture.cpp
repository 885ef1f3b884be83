/*
 * Decodes a picture object's stored bitmap file into an RGB32 QImage on first request and hands it
 * to the picture as its native image. Later calls find it there by type and return the same image.
 */
#include "DecodedPicture.h"

#include <QByteArrayView>
#include <memory>
#include <utility>

namespace birlo::runtime::qt {
namespace {

class DecodedPicture final : public NativeImage {
 public:
  explicit DecodedPicture(QImage image) : image_(std::move(image)) {}
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};

// In the format the raster paint engine draws from without converting.
QImage Decode(definition::PictureBytes bytes) {
  const QByteArrayView file(bytes.bitmapFile.data(),
                            static_cast<qsizetype>(bytes.bitmapFile.size()));
  return QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
}

}  // namespace

const QImage& DecodedImageOf(Picture& picture) {
  if (const auto* kept = dynamic_cast<const DecodedPicture*>(picture.Native())) {
    return kept->Image();
  }
  // A failed decode gives a null image, which is kept and returned like any other.
  auto decoded = std::make_unique<DecodedPicture>(Decode(picture.Bytes()));
  const QImage& image = decoded->Image();
  // Only ownership moves: the object stays where it is, so the reference taken above lives as long
  // as the picture keeps it.
  picture.SetNative(std::move(decoded));
  return image;
}

}  // namespace birlo::runtime::qt
