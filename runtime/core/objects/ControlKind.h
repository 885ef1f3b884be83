#pragma once
// The kinds of control a window holds, as the runtime and the program's code name them. A failing
// status check names the interface of the control whose operation failed by its kind.

#include <cstdint>
#include <string_view>

namespace birlo::runtime {

enum class ControlKind : std::uint8_t { PictureBox, CommandButton };

constexpr std::string_view NameOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::PictureBox:
      return "picture box";
    case ControlKind::CommandButton:
      return "command button";
  }
  return "?";
}

}  // namespace birlo::runtime
