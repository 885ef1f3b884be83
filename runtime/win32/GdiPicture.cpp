#include "GdiPicture.h"

#include <cstring>
#include <exception>
#include <memory>

#include "definition/Bitmap.h"

namespace birlo::runtime::win32 {
namespace {

// A device-independent bitmap in the stored layout (24 bits, bottom-up rows filled out to 4
// bytes), so the stored rows are copied once, as they are.
std::unique_ptr<GdiPicture> MakeGdiPicture(const definition::PictureBytes& bytes) {
  const definition::Bitmap stored = definition::ReadBitmap(bytes);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(stored.width);
  info.bmiHeader.biHeight = static_cast<LONG>(stored.height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biXPelsPerMeter = stored.xPixelsPerMetre;
  info.bmiHeader.biYPelsPerMeter = stored.yPixelsPerMetre;
  void* rows = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &rows, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  std::memcpy(rows, stored.pixels.data(), stored.pixels.size());
  return std::make_unique<GdiPicture>(bitmap, static_cast<int>(stored.width),
                                      static_cast<int>(stored.height));
}

}  // namespace

GdiPicture::~GdiPicture() {
  DeleteObject(bitmap_);
}

const GdiPicture* GdiPictureOf(Picture& picture) noexcept {
  if (const auto* kept = dynamic_cast<const GdiPicture*>(picture.Native())) return kept;
  try {
    std::unique_ptr<GdiPicture> made = MakeGdiPicture(picture.Bytes());
    const GdiPicture* image = made.get();
    if (image != nullptr) picture.SetNative(std::move(made));
    return image;
  } catch (const std::exception&) {
    // The reader checked every stored bitmap when the window was built; what is left is memory.
    return nullptr;
  }
}

}  // namespace birlo::runtime::win32
