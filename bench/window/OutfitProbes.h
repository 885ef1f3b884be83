#pragma once
// Where to look on the screen to tell two outfits apart: a few points of pic whose colours in
// the two outfit pictures differ clearly from each other and from any grey of the window's own.

#include <vector>

#include "BitmapPixels.h"

namespace birlo::bench {

struct Probe {
  int x = 0;  // in the picture, from its top-left corner
  int y = 0;
  Colour shown;      // where the picture is the one looked for
  Colour otherwise;  // where it is the other one
};

// Points inside the visible part of pic (clear of the buttons over it), each in the middle of a
// patch of one colour in both pictures, so that no anti-aliased edge decides.
std::vector<Probe> ChooseProbes(const BitmapPixels& lookedFor, const BitmapPixels& other,
                                int visibleWidth, int visibleHeight, int coveredLeft,
                                int coveredTop);

}  // namespace birlo::bench
