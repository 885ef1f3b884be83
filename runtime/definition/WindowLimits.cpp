/*
 * Checks a stored client area and a control's placement against the window limits, returning the
 * first fault found or nothing. Both checks first refuse a rectangle under one pixel, then test
 * the horizontal pair (left, width) before the vertical pair (top, height), so a horizontal fault
 * is reported first.
 */
#include "definition/WindowLimits.h"

namespace birlo::definition {
namespace {

std::string Twips(std::uint32_t twips) {
  // For example, 30 twips gives "30 twips (2 pixels)".
  return std::to_string(twips) + " twips (" + std::to_string(WholePixels(twips)) + " pixels)";
}

std::optional<RectangleFault> EmptyFault(const TwipRectangle& rectangle, std::string_view what) {
  // Width is tested before height; 14 twips is 0 whole pixels and faults.
  for (const std::size_t part : {kWidthPart, kHeightPart}) {
    if (WholePixels(rectangle[part]) == 0) {
      return RectangleFault{part, "is " + Twips(rectangle[part]) + ": the " + std::string(what) +
                                      " would show no pixel; it takes at least " +
                                      std::to_string(kTwipsPerPixel) + " twips"};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<RectangleFault> ClientAreaFault(const TwipRectangle& area) {
  if (auto empty = EmptyFault(area, "client area")) return empty;
  for (const auto [start, extent] :
       {std::array{kLeftPart, kWidthPart}, std::array{kTopPart, kHeightPart}}) {
    // Summed in 64 bits of whole pixels, so it cannot wrap: left 491,505 twips (32767) plus width
    // 15 (1) reaches 32768 and faults.
    const std::uint64_t farEdge = WholePixels(area[start]) + WholePixels(area[extent]);
    if (farEdge <= kFarthestEdgePixel) continue;
    // The start is blamed when it alone reaches the limit; in that example the left is.
    const std::size_t part = WholePixels(area[start]) >= kFarthestEdgePixel ? start : extent;
    return RectangleFault{
        part,
        "is " + Twips(area[part]) + ": the client area's " + std::string(kRectangleParts[start]) +
            " " + Twips(area[start]) + " and " + std::string(kRectangleParts[extent]) + " " +
            Twips(area[extent]) + " reach pixel " + std::to_string(farEdge) + ", past " +
            std::to_string(kFarthestEdgePixel) + ", the farthest that a window can be shown at"};
  }
  return std::nullopt;
}

std::optional<RectangleFault> PlacementFault(const TwipRectangle& placement,
                                             const TwipRectangle& clientArea) {
  if (auto empty = EmptyFault(placement, "control")) return empty;
  for (const auto [start, extent] :
       {std::array{kLeftPart, kWidthPart}, std::array{kTopPart, kHeightPart}}) {
    // A left of 150 twips (10 pixels) against a client width of 150 twips (10 pixels) faults,
    // because the control would begin past the last column.
    if (WholePixels(placement[start]) < WholePixels(clientArea[extent])) continue;
    return RectangleFault{start, "is " + Twips(placement[start]) + ", past the client area's " +
                                     std::string(kRectangleParts[extent]) + " of " +
                                     Twips(clientArea[extent]) +
                                     ": the control would lie wholly outside the window"};
  }
  return std::nullopt;
}

}  // namespace birlo::definition
