#pragma once
// How GDI paints a picture object. A stored picture's rows are already a device-independent
// bitmap (24 bits, bottom-up, each row filled out to 4 bytes), so all that is made, the first
// time the picture is drawn, is its header: every box showing the picture paints straight from
// the stored bytes, and nothing is copied.

#include <windows.h>

#include "definition/Bitmap.h"
#include "objects/Picture.h"

namespace birlo::runtime::win32 {

class GdiPicture final : public NativeImage {
 public:
  explicit GdiPicture(const definition::Bitmap& stored);

  const BITMAPINFO& Info() const { return info_; }
  const void* Rows() const { return rows_; }
  int Width() const { return static_cast<int>(info_.bmiHeader.biWidth); }
  int Height() const { return static_cast<int>(info_.bmiHeader.biHeight); }

 private:
  BITMAPINFO info_{};
  const void* rows_;
};

// The picture's header and rows, made on first use; null only if there was no memory for them.
// Never throws, as it runs inside window procedures.
const GdiPicture* GdiPictureOf(Picture& picture) noexcept;

}  // namespace birlo::runtime::win32
