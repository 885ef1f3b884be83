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

// Refuses an empty client area, and one whose far edge passes the largest pixel coordinate. The
// left and top count too, as the backends place the window there.
std::optional<RectangleFault> ClientAreaFault(const TwipRectangle& area);

// Refuses a control that shows no pixel, and one that lies wholly outside the client area. Its
// left and top count from the client area's corner and are never negative, so a control can lie
// outside only to the right or below.
std::optional<RectangleFault> PlacementFault(const TwipRectangle& placement,
                                             const TwipRectangle& clientArea);

}  // namespace birlo::definition
