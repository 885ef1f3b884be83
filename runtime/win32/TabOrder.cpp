/*
 * Keeps the controls sorted by tab position and finds the next control that can take the focus,
 * wrapping around in either direction.
 */
#include "TabOrder.h"

#include <algorithm>

namespace birlo::runtime::win32 {
namespace {

bool CanTakeFocus(HWND control) {
  return IsWindowVisible(control) && IsWindowEnabled(control);
}

}  // namespace

void TabOrder::Add(int tabPosition, HWND control) {
  // upper_bound places a control after any others with the same position, so ties keep the order
  // in which they were added.
  const auto place = std::ranges::upper_bound(stops_, tabPosition, {}, &Stop::tabPosition);
  stops_.insert(place, Stop{tabPosition, control});
}

HWND TabOrder::Next(HWND from, TabDirection direction) const {
  const auto count = static_cast<std::ptrdiff_t>(stops_.size());
  if (count == 0) return nullptr;
  // Backward steps by count-1, which equals -1 modulo count, so the index never goes negative;
  // with 3 stops, index 0 goes to 2.
  const std::ptrdiff_t step = direction == TabDirection::Forward ? 1 : count - 1;
  const auto current = std::ranges::find(stops_, from, &Stop::control);
  // From outside the controls, start just before the first (or just after the last).
  std::ptrdiff_t index = current != stops_.end()              ? current - stops_.begin()
                         : direction == TabDirection::Forward ? count - 1
                                                              : 0;
  // Each stop is tried at most once, and the starting control itself comes last, so a control that
  // is the only one able to take the focus keeps it.
  for (std::ptrdiff_t tried = 0; tried < count; ++tried) {
    index = (index + step) % count;
    const HWND candidate = stops_[static_cast<std::size_t>(index)].control;
    if (CanTakeFocus(candidate)) return candidate;
  }
  return nullptr;
}

}  // namespace birlo::runtime::win32
