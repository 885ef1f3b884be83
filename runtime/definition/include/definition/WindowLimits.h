#pragma once
// What a stored window and its controls must be for the window to be usable: a client area that
// holds at least one pixel and lies within the coordinates that the platforms can show, and
// controls that hold a pixel and show some of it in the client area. The build-time writer and
// the runtime's reader both judge by these rules, so the writer never writes what the reader
// refuses.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace birlo::definition {

inline constexpr std::uint32_t kTwipsPerPixel = 15;

// How far, in pixels from the screen's corner, the client area's right and bottom edges may lie.
// X11 carries window positions and Win32 its window and mouse messages' coordinates as signed
// 16-bit numbers, so a pixel past 32767 can be neither placed nor clicked (Qt's own limit,
// QWIDGETSIZE_MAX, lies far beyond it). In twips that is 32767 * 15 = 491,505.
inline constexpr std::uint32_t kFarthestEdgePixel = 32767;

// A stored rectangle: left, top, width and height in twips, as the client area and a control's
// placement store them.
using TwipRectangle = std::array<std::uint32_t, 4>;
inline constexpr std::array<std::string_view, 4> kRectangleParts{"left", "top", "width", "height"};
inline constexpr std::size_t kLeftPart = 0;
inline constexpr std::size_t kTopPart = 1;
inline constexpr std::size_t kWidthPart = 2;
inline constexpr std::size_t kHeightPart = 3;

// The backends place in whole pixels, dropping a part pixel: 14 twips show as no pixel at all.
constexpr std::uint64_t WholePixels(std::uint32_t twips) {
  return twips / kTwipsPerPixel;
}

// Which of a rectangle's four numbers is at fault (an index of kRectangleParts), and why.
struct RectangleFault {
  std::size_t part;
  std::string problem;
};

namespace limits_detail {

inline std::string Twips(std::uint32_t twips) {
  return std::to_string(twips) + " twips (" + std::to_string(WholePixels(twips)) + " pixels)";
}

inline std::optional<RectangleFault> EmptyFault(const TwipRectangle& rectangle,
                                                std::string_view what) {
  for (const std::size_t part : {kWidthPart, kHeightPart}) {
    if (WholePixels(rectangle[part]) == 0) {
      return RectangleFault{part, "is " + Twips(rectangle[part]) + ": the " + std::string(what) +
                                      " would show no pixel; it takes at least " +
                                      std::to_string(kTwipsPerPixel) + " twips"};
    }
  }
  return std::nullopt;
}

}  // namespace limits_detail

// Refuses an empty client area, and one whose far edge passes the largest pixel coordinate. The
// left and top count too, as the backends place the window there.
inline std::optional<RectangleFault> ClientAreaFault(const TwipRectangle& area) {
  if (auto empty = limits_detail::EmptyFault(area, "client area")) return empty;
  for (const auto [start, extent] :
       {std::array{kLeftPart, kWidthPart}, std::array{kTopPart, kHeightPart}}) {
    const std::uint64_t farEdge = WholePixels(area[start]) + WholePixels(area[extent]);
    if (farEdge <= kFarthestEdgePixel) continue;
    const std::size_t part = WholePixels(area[start]) >= kFarthestEdgePixel ? start : extent;
    return RectangleFault{
        part, "is " + limits_detail::Twips(area[part]) + ": the client area's " +
                  std::string(kRectangleParts[start]) + " " + limits_detail::Twips(area[start]) +
                  " and " + std::string(kRectangleParts[extent]) + " " +
                  limits_detail::Twips(area[extent]) + " reach pixel " + std::to_string(farEdge) +
                  ", past " + std::to_string(kFarthestEdgePixel) +
                  ", the farthest that a window can be shown at"};
  }
  return std::nullopt;
}

// Refuses a control that shows no pixel, and one that lies wholly outside the client area. Its
// left and top count from the client area's corner and are never negative, so a control can lie
// outside only to the right or below.
inline std::optional<RectangleFault> PlacementFault(const TwipRectangle& placement,
                                                    const TwipRectangle& clientArea) {
  if (auto empty = limits_detail::EmptyFault(placement, "control")) return empty;
  for (const auto [start, extent] :
       {std::array{kLeftPart, kWidthPart}, std::array{kTopPart, kHeightPart}}) {
    if (WholePixels(placement[start]) < WholePixels(clientArea[extent])) continue;
    return RectangleFault{start, "is " + limits_detail::Twips(placement[start]) +
                                     ", past the client area's " +
                                     std::string(kRectangleParts[extent]) + " of " +
                                     limits_detail::Twips(clientArea[extent]) +
                                     ": the control would lie wholly outside the window"};
  }
  return std::nullopt;
}

}  // namespace birlo::definition
