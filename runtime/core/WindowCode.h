#pragma once
// What a program tells the runtime about one of its windows: the controls its code expects, by
// id, and which events have a handler. The project description points to it.

#include <cstdint>
#include <span>
#include <string_view>

#include "objects/ControlId.h"
#include "objects/ControlKind.h"

namespace birlo::runtime {

class Window;

inline constexpr ControlId kWindowItself = 0;

// A handler's event entry: it sets the entry bit on the window reference and enters the handler.
using HandlerEntry = std::int32_t (*)(Window& window);

enum class Event : std::uint8_t { Load, Click };

struct EventBinding {
  ControlId source;  // kWindowItself for the window's own events
  Event event;
  HandlerEntry entry;
};

struct ControlDeclaration {
  ControlId id;
  std::string_view name;
  ControlKind kind;
};

struct WindowCode {
  std::string_view name;
  std::span<const ControlDeclaration> controls;
  std::span<const EventBinding> bindings;
};

}  // namespace birlo::runtime
