#pragma once
// The operations of the control interfaces, as a failing status check names them.

#include <cstdint>
#include <string_view>

namespace birlo::runtime {

enum class ControlMethod : std::uint8_t { GetPicture, SetPicture, SetCaption, SetEnabled };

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
