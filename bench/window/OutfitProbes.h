#pragma once
// Where to look on the screen to tell two outfits apart: a few points of pic whose colours in
// the two outfit pictures differ clearly from each other and from any grey of the window's own.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace birlo::bench {

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool CloseTo(Colour other) const;
};

struct Probe {
  int x = 0;  // in the picture, from its top-left corner
  int y = 0;
  Colour shown;      // where the picture is the one looked for
  Colour otherwise;  // where it is the other one
};

// A small bottom-up 24-bit bitmap file read whole, for its pixel colours.
class BitmapPixels {
 public:
  explicit BitmapPixels(const std::filesystem::path& file);
  int width() const { return width_; }
  int height() const { return height_; }
  Colour At(int x, int y) const;  // from the top-left corner

 private:
  std::vector<std::uint8_t> bytes_;
  int width_ = 0;
  int height_ = 0;
  std::size_t stride_ = 0;
  std::size_t pixelsOffset_ = 0;
};

// Points inside the visible part of pic (clear of the buttons over it), each in the middle of a
// patch of one colour in both pictures, so that no anti-aliased edge decides.
std::vector<Probe> ChooseProbes(const BitmapPixels& lookedFor, const BitmapPixels& other,
                                int visibleWidth, int visibleHeight, int coveredLeft,
                                int coveredTop);

}  // namespace birlo::bench
