#include "ConvertedPicture.h"

#include <memory>

#include "ReclaimedPages.h"
#include "TopLeftPart.h"
#include "definition/Bitmap.h"

namespace birlo::runtime::qt {

const QImage& ConvertedPartOf(Picture& picture, QSize box) {
  const auto* kept = dynamic_cast<const ConvertedPicture*>(picture.Native());
  if (kept != nullptr && kept->Covers(box)) return kept->Image();
  // The reader checked every stored picture when the window was built.
  const definition::Bitmap stored = definition::ReadBitmap(picture.Bytes());
  const QSize wanted = kept == nullptr ? box : box.expandedTo(kept->Image().size());
  auto converted = std::make_unique<ConvertedPicture>(
      ConvertTopLeftPart(stored, wanted),
      QSize(static_cast<int>(stored.width), static_cast<int>(stored.height)));
  const QImage& image = converted->Image();
  picture.SetNative(std::move(converted));
  // Converted, the rows read need not stay in memory: the bottom rows of the stored picture.
  const auto rowsRead = static_cast<std::size_t>(image.height());
  ReclaimWholePages(stored.pixels.last(rowsRead * stored.stride));
  return image;
}

}  // namespace birlo::runtime::qt
