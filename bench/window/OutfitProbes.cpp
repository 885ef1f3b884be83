/*
 * Picks points that tell two outfit pictures apart. It scans a coarse grid over both pictures and
 * keeps points whose colours differ strongly, are not grey, sit in flat patches in both pictures
 * and lie well apart. The scan stops after three points.
 */
#include "OutfitProbes.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace birlo::bench {
namespace {

constexpr int kMinimumDifference = 150;  // summed over the three channels
constexpr int kMinimumSaturation = 60;   // max - min channel: nothing grey
constexpr int kPatchRadius = 3;
constexpr int kGridStep = 7;
constexpr int kProbeSpacing = 40;
constexpr std::size_t kProbeCount = 3;

int Difference(Colour a, Colour b) {
  return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

int Saturation(Colour c) {
  return std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue});
}

bool UniformPatch(const BitmapPixels& picture, int x, int y) {
  const Colour centre = picture.At(x, y);
  for (int dy = -kPatchRadius; dy <= kPatchRadius; ++dy) {
    for (int dx = -kPatchRadius; dx <= kPatchRadius; ++dx) {
      if (!picture.At(x + dx, y + dy).CloseTo(centre)) return false;
    }
  }
  return true;
}

}  // namespace

std::vector<Probe> ChooseProbes(const BitmapPixels& lookedFor, const BitmapPixels& other,
                                int visibleWidth, int visibleHeight, int coveredLeft,
                                int coveredTop) {
  const int right = std::min({lookedFor.width(), other.width(), visibleWidth}) - kPatchRadius;
  const int bottom = std::min({lookedFor.height(), other.height(), visibleHeight}) - kPatchRadius;
  std::vector<Probe> probes;
  // Grid points start at the patch radius and step by 7 (3, 10, 17…), and they stop short of right
  // and bottom, so every 7×7 patch stays inside both pictures and the visible area.
  for (int y = kPatchRadius; y < bottom && probes.size() < kProbeCount; y += kGridStep) {
    for (int x = kPatchRadius; x < right && probes.size() < kProbeCount; x += kGridStep) {
      // Skips any point whose patch reaches into the corner from coveredLeft rightward and
      // coveredTop downward, where the buttons lie.
      if (x + kPatchRadius >= coveredLeft && y + kPatchRadius >= coveredTop) continue;
      const Colour shown = lookedFor.At(x, y);
      const Colour otherwise = other.At(x, y);
      if (Difference(shown, otherwise) < kMinimumDifference) continue;
      if (Saturation(shown) < kMinimumSaturation) continue;
      if (!UniformPatch(lookedFor, x, y) || !UniformPatch(other, x, y)) continue;
      // Spacing is Manhattan distance: (3,3) and (24,24) are 42 apart and both are kept, while
      // (3,3) and (24,17) are only 35 apart.
      const bool farFromOthers = std::ranges::all_of(probes, [&](const Probe& probe) {
        return std::abs(probe.x - x) + std::abs(probe.y - y) >= kProbeSpacing;
      });
      if (farFromOthers) probes.push_back({x, y, shown, otherwise});
    }
  }
  if (probes.empty()) throw std::runtime_error("the two pictures differ nowhere clearly");
  return probes;
}

}  // namespace birlo::bench
