#include "OutfitProbes.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace birlo::bench {
namespace {

constexpr int kChannelTolerance = 2;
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

std::uint32_t Little16(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8;
}

std::uint32_t Little32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return Little16(bytes, offset) | Little16(bytes, offset + 2) << 16;
}

}  // namespace

bool Colour::CloseTo(Colour other) const {
  return std::abs(red - other.red) <= kChannelTolerance &&
         std::abs(green - other.green) <= kChannelTolerance &&
         std::abs(blue - other.blue) <= kChannelTolerance;
}

BitmapPixels::BitmapPixels(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  bytes_.assign(std::istreambuf_iterator<char>(stream), {});
  if (bytes_.size() < 54 || bytes_[0] != 'B' || bytes_[1] != 'M' || Little16(bytes_, 28) != 24) {
    throw std::runtime_error(file.string() + " is not a 24-bit bitmap file");
  }
  pixelsOffset_ = Little32(bytes_, 10);
  width_ = static_cast<int>(Little32(bytes_, 18));
  height_ = static_cast<int>(Little32(bytes_, 22));
  stride_ = (static_cast<std::size_t>(width_) * 3 + 3) / 4 * 4;
  if (width_ <= 0 || height_ <= 0 ||
      pixelsOffset_ + stride_ * static_cast<std::size_t>(height_) > bytes_.size()) {
    throw std::runtime_error(file.string() + " is not a bottom-up bitmap of its stated size");
  }
}

Colour BitmapPixels::At(int x, int y) const {
  const std::size_t row = static_cast<std::size_t>(height_ - 1 - y);
  const std::size_t at = pixelsOffset_ + row * stride_ + static_cast<std::size_t>(x) * 3;
  return {bytes_[at + 2], bytes_[at + 1], bytes_[at]};
}

std::vector<Probe> ChooseProbes(const BitmapPixels& lookedFor, const BitmapPixels& other,
                                int visibleWidth, int visibleHeight, int coveredLeft,
                                int coveredTop) {
  const int right = std::min({lookedFor.width(), other.width(), visibleWidth}) - kPatchRadius;
  const int bottom = std::min({lookedFor.height(), other.height(), visibleHeight}) - kPatchRadius;
  std::vector<Probe> probes;
  for (int y = kPatchRadius; y < bottom && probes.size() < kProbeCount; y += kGridStep) {
    for (int x = kPatchRadius; x < right && probes.size() < kProbeCount; x += kGridStep) {
      if (x + kPatchRadius >= coveredLeft && y + kPatchRadius >= coveredTop) continue;
      const Colour shown = lookedFor.At(x, y);
      const Colour otherwise = other.At(x, y);
      if (Difference(shown, otherwise) < kMinimumDifference) continue;
      if (Saturation(shown) < kMinimumSaturation) continue;
      if (!UniformPatch(lookedFor, x, y) || !UniformPatch(other, x, y)) continue;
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
