#pragma once
// An outfit picture from pictures/, read with the runtime's own checked bitmap reader, to compare
// what the window shows with it pixel by pixel.

#include <cstdint>
#include <string_view>
#include <vector>

#include "definition/Bitmap.h"

namespace birlo::windows_tests {

class StoredPicture {
 public:
  // name is the picture's file name without ".bmp", as its outfit box is named.
  explicit StoredPicture(std::string_view name);

  int Width() const { return static_cast<int>(bitmap_.width); }
  int Height() const { return static_cast<int>(bitmap_.height); }
  // 0xRRGGBB, with y counted from the top row.
  std::uint32_t At(int x, int y) const;

 private:
  std::vector<std::byte> file_;
  definition::Bitmap bitmap_;
};

}  // namespace birlo::windows_tests
