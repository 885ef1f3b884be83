/*
 * Both constructors build the full message once, prefixed "Run-time error:" and ending in the
 * status in hex, so what() only returns stored text.
 */
#include "services/RunTimeError.h"

#include <cstdio>

namespace birlo::runtime {

std::string StatusInHex(Status status) {
  char text[16];
  // Eight upper-case hex digits with leading zeros: status 5 shows as 0x00000005.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(status));
  return text;
}

RunTimeError::RunTimeError(Status status, std::string_view control, ControlKind interface,
                           ControlMethod method)
    : status_(status),
      message_("Run-time error: " + std::string(NameOf(method)) + " on " + std::string(control) +
               " (" + std::string(NameOf(interface)) + ") failed with status " +
               StatusInHex(status)) {}

RunTimeError::RunTimeError(Status status, std::string description)
    : status_(status),
      message_("Run-time error: " + description + " failed with status " + StatusInHex(status)) {}

}  // namespace birlo::runtime
