#pragma once
// A command button: a caption of its own and an enabled flag.

#include <string>
#include <string_view>

#include "objects/Control.h"
#include "services/Status.h"

namespace birlo::runtime {

class CommandButton final : public Control {
 public:
  CommandButton(ControlId id, std::string_view name, Placement placement, int tabPosition,
                std::u16string caption, bool enabled)
      : Control(kKind, id, name, placement, tabPosition),
        caption_(std::move(caption)),
        enabled_(enabled) {}

  static constexpr ControlKind kKind = ControlKind::CommandButton;

  // The button keeps its own copy of the text.
  Status SetCaption(std::u16string_view caption);

  // Any non-zero flag enables; handlers pass -1 for true and 0 for false.
  Status SetEnabled(TruthValue enabled);

  const std::u16string& Caption() const { return caption_; }
  bool Enabled() const { return enabled_; }

 private:
  ~CommandButton() override = default;

  std::u16string caption_;
  bool enabled_;
};

}  // namespace birlo::runtime
