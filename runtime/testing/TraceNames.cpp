/*
 * Gives readable names to the objects and values that appear in a trace. Learn must run first: it
 * maps each picture box's current picture handle to that box's name and id. Object, Handle, Value
 * and OriginBox then look handles up in that map. A handle that was never learned reads as
 * "unknown" followed by its number, and OriginBox gives it box id 0.
 */
#include "TraceNames.h"

#include "objects/PictureBox.h"

namespace birlo::runtime {

void TraceNames::Learn(const Window& window) {
  for (const Ref<Control>& control : window.Controls()) {
    if (control->KindOfControl() != ControlKind::PictureBox) continue;
    const auto* box = static_cast<const PictureBox*>(control.get());
    // If a later box's picture has the same handle, its entry overwrites the earlier one, so a
    // shared picture takes the name of the last such box in the window's order.
    originByHandle_[box->CurrentPicture().Handle()] = {std::string(control->Name()), control->Id()};
  }
}

std::string TraceNames::Object(const RuntimeObject* object) const {
  if (object == nullptr) return "nothing";
  switch (object->Kind()) {
    case ObjectKind::Window:
      return std::string(static_cast<const Window*>(object)->Name());
    case ObjectKind::Control:
      return std::string(static_cast<const Control*>(object)->Name());
    case ObjectKind::Picture:
      return "picture of " + Origin(static_cast<const Picture*>(object)->Handle());
  }
  return "?";
}

std::string TraceNames::Origin(std::uint32_t handle) const {
  const auto found = originByHandle_.find(handle);
  return found == originByHandle_.end() ? "unknown " + std::to_string(handle) : found->second.name;
}

ControlId TraceNames::OriginBox(const Picture& picture) const {
  const auto found = originByHandle_.find(picture.Handle());
  return found == originByHandle_.end() ? ControlId{0} : found->second.id;
}

std::string TraceNames::Handle(std::int32_t handle) const {
  // The signed value is reinterpreted as unsigned before the lookup, so -1 is looked up as
  // 4294967295.
  return "handle of " + Origin(static_cast<std::uint32_t>(handle));
}

std::string TraceNames::Value(const Variant& value) const {
  switch (value.type) {
    case VariantType::Empty:
      return "empty";
    case VariantType::Int32:
      // Every Int32 value is named as a handle, whatever it holds.
      return Handle(value.int32);
  }
  return "?";
}

}  // namespace birlo::runtime
