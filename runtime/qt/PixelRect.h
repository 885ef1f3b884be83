#pragma once
// Stored places are in twips; widgets are placed in pixels.

#include <QRect>

#include "objects/Control.h"

namespace birlo::runtime::qt {

inline QRect PixelRect(Placement twips) {
  return {twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel, twips.width / kTwipsPerPixel,
          twips.height / kTwipsPerPixel};
}

}  // namespace birlo::runtime::qt
