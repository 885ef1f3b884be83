#pragma once
// Stored places are in twips; child windows are placed in pixels.

#include <windows.h>

#include "objects/Control.h"

namespace birlo::runtime::win32 {

inline RECT PixelRect(Placement twips) {
  const int left = twips.left / kTwipsPerPixel;
  const int top = twips.top / kTwipsPerPixel;
  return {left, top, left + twips.width / kTwipsPerPixel, top + twips.height / kTwipsPerPixel};
}

}  // namespace birlo::runtime::win32
