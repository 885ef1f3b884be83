#include "objects/Window.h"

#include "services/OperationObserver.h"

namespace birlo::runtime {

Window::Window(std::string_view name, std::u16string caption, Placement clientArea,
               std::vector<Control*> controls)
    : name_(name),
      caption_(std::move(caption)),
      clientArea_(clientArea),
      controls_(std::move(controls)) {}

Window::~Window() {
  Unload();
}

Control* Window::ControlAt(ControlId id) const {
  if (id == 0 || id > controls_.size()) return nullptr;
  return controls_[id - 1u];
}

Control* Window::AccessControl(ControlId id) {
  Observe([&] { return Operation{.kind = OperationKind::Accessor, .target = this, .number = id}; });
  Control* control = ControlAt(id);
  control->AddRef();
  return control;
}

void Window::Unload() {
  std::vector<Control*> controls = std::move(controls_);
  controls_.clear();
  for (Control* control : controls) control->Release();
}

}  // namespace birlo::runtime
