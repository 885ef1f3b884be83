#pragma once
// The identifiers of the control interfaces and of their operations, as a failing status check
// names them.

#include <cstdint>
#include <string_view>

namespace birlo::runtime {

enum class ControlInterface : std::uint8_t { PictureBox, CommandButton };

enum class ControlMethod : std::uint8_t { GetPicture, SetPicture, SetCaption, SetEnabled };

constexpr std::string_view NameOf(ControlInterface interface) {
  switch (interface) {
    case ControlInterface::PictureBox:
      return "picture box";
    case ControlInterface::CommandButton:
      return "command button";
  }
  return "?";
}

constexpr std::string_view NameOf(ControlMethod method) {
  switch (method) {
    case ControlMethod::GetPicture:
      return "get picture";
    case ControlMethod::SetPicture:
      return "set picture";
    case ControlMethod::SetCaption:
      return "set caption";
    case ControlMethod::SetEnabled:
      return "set enabled";
  }
  return "?";
}

}  // namespace birlo::runtime
