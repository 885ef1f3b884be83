/*
 * Decides from QT_QPA_PLATFORM and WAYLAND_DISPLAY whether Qt would pick the X platform. If it
 * would, opens and closes a trial connection to the X server, and throws a message naming the
 * display when none can be reached.
 */
#include "DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace birlo::runtime::qt {
namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable reads as empty, just like one set to nothing.
  return value != nullptr ? value : "";
}

// Qt takes the X display unless told to use another platform, or a Wayland session offers one.
bool QtWouldUseX() {
  const std::string_view platform = Environment("QT_QPA_PLATFORM");
  // A platform that is set decides alone: "xcb" means X, "wayland" does not.
  if (!platform.empty()) return platform.starts_with("xcb");
  return Environment("WAYLAND_DISPLAY").empty();
}

}  // namespace

void RequireDisplay() {
  if (!QtWouldUseX()) return;
  // A null display name makes xcb take the name from DISPLAY.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool reached = xcb_connection_has_error(connection) == 0;
  // xcb_connect returns a connection object even when it fails, so it is freed either way.
  xcb_disconnect(connection);
  if (reached) return;
  const std::string_view display = Environment("DISPLAY");
  throw std::runtime_error(display.empty()
                               ? "there is no display: DISPLAY is not set"
                               : "there is no display: cannot connect to the X display \"" +
                                     std::string(display) + "\"");
}

}  // namespace birlo::runtime::qt
