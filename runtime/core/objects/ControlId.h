#pragma once
// A control's id: its place in the window's stored list, counted from 1.

#include <cstdint>

namespace birlo::runtime {

using ControlId = std::uint8_t;

}  // namespace birlo::runtime
