#pragma once
// A window and the controls it owns. Code reaches a control only through the window's accessor
// for the control's id, which gives a new counted reference.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "objects/Control.h"
#include "objects/Ref.h"

namespace birlo::runtime {

// The accessor of one control id, typed by the control's class.
template <class ControlClass>
struct Accessor {
  ControlId id;
};

class Window final : public RuntimeObject {
 public:
  // controls[i] has the id i + 1.
  Window(std::string_view name, std::u16string caption, Placement clientArea,
         std::vector<Ref<Control>> controls);

  template <class ControlClass>
  ControlClass* Get(Accessor<ControlClass> accessor) {
    return static_cast<ControlClass*>(AccessControl(accessor.id));
  }

  std::string_view Name() const { return name_; }
  const std::u16string& Caption() const { return caption_; }
  Placement ClientAreaInTwips() const { return clientArea_; }

  // The controls in stored order, for the runtime and its backends.
  std::span<const Ref<Control>> Controls() const { return controls_; }
  Control* ControlAt(ControlId id) const;

  // Lets go of every control, as closing the window does.
  void Unload();

  ObjectKind Kind() const override { return ObjectKind::Window; }

 private:
  ~Window() override = default;
  Control* AccessControl(ControlId id);

  std::string_view name_;
  std::u16string caption_;
  Placement clientArea_;
  std::vector<Ref<Control>> controls_;
};

}  // namespace birlo::runtime
