/*
 * Builds a BITMAPINFO header for a stored bitmap and caches it on the picture object. GdiPictureOf
 * returns the cached header when the picture already holds one. Otherwise it reads the picture's
 * bytes, makes the header and hands it to the picture, which owns it from then on.
 */
#include "GdiPicture.h"

#include <exception>
#include <memory>

namespace birlo::runtime::win32 {

GdiPicture::GdiPicture(const definition::Bitmap& stored) : rows_(stored.pixels.data()) {
  info_.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info_.bmiHeader.biWidth = static_cast<LONG>(stored.width);
  info_.bmiHeader.biHeight = static_cast<LONG>(stored.height);  // positive: bottom-up rows
  info_.bmiHeader.biPlanes = 1;
  info_.bmiHeader.biBitCount = 24;
  info_.bmiHeader.biCompression = BI_RGB;
  // This is the stored byte count, which includes the padding that fills each row out to 4 bytes.
  info_.bmiHeader.biSizeImage = static_cast<DWORD>(stored.pixels.size());
  info_.bmiHeader.biXPelsPerMeter = stored.xPixelsPerMetre;
  info_.bmiHeader.biYPelsPerMeter = stored.yPixelsPerMetre;
}

const GdiPicture* GdiPictureOf(Picture& picture) noexcept {
  // dynamic_cast gives null both when no native image is set and when one of another kind is set;
  // either way a new header is made.
  if (const auto* kept = dynamic_cast<const GdiPicture*>(picture.Native())) return kept;
  try {
    auto made = std::make_unique<GdiPicture>(definition::ReadBitmap(picture.Bytes()));
    // The pointer is taken before the move, because made is empty afterwards.
    const GdiPicture* header = made.get();
    picture.SetNative(std::move(made));
    return header;
  } catch (const std::exception&) {
    // The reader checked every stored bitmap when the window was built; what is left is memory.
    return nullptr;
  }
}

}  // namespace birlo::runtime::win32
