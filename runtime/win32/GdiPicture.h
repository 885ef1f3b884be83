#pragma once
// The GDI bitmap of a picture object, made from its stored bitmap the first time the picture is
// drawn and kept with the picture, so every box that shows the picture draws the same bitmap.

#include <windows.h>

#include "objects/Picture.h"

namespace birlo::runtime::win32 {

class GdiPicture final : public NativeImage {
 public:
  GdiPicture(HBITMAP bitmap, int width, int height)
      : bitmap_(bitmap), width_(width), height_(height) {}
  ~GdiPicture() override;
  GdiPicture(const GdiPicture&) = delete;
  GdiPicture& operator=(const GdiPicture&) = delete;

  HBITMAP Bitmap() const { return bitmap_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  HBITMAP bitmap_;
  int width_;
  int height_;
};

// The picture's bitmap, made on first use; null only if GDI could not make it. Never throws, as
// it runs inside window procedures.
const GdiPicture* GdiPictureOf(Picture& picture) noexcept;

}  // namespace birlo::runtime::win32
