/*
 * The window owns one counted reference per control, id n at index n - 1; ControlAt maps an id to
 * that slot and AccessControl reports the access, then adds a reference for the caller.
 */
#include "objects/Window.h"

#include <utility>

#include "services/OperationObserver.h"

namespace birlo::runtime {

Window::Window(std::string_view name, std::u16string caption, Placement clientArea,
               std::vector<Ref<Control>> controls)
    : name_(name),
      caption_(std::move(caption)),
      clientArea_(clientArea),
      controls_(std::move(controls)) {}

Control* Window::ControlAt(ControlId id) const {
  // Id 0 and ids past the count, such as id 3 of two controls, give null.
  if (id == 0 || id > controls_.size()) return nullptr;
  return controls_[id - 1u].get();
}

Control* Window::AccessControl(ControlId id) {
  Observe([&] { return Operation{.kind = OperationKind::Accessor, .target = this, .number = id}; });
  Control* control = ControlAt(id);
  control->AddRef();
  return control;
}

// The releases happen as the local vector is destroyed on return, after controls_ is already
// empty.
void Window::Unload() {
  // No control is reachable through the window while they go.
  const std::vector<Ref<Control>> controls = std::exchange(controls_, {});
}

}  // namespace birlo::runtime
