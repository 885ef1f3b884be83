#pragma once
// A picture box: holds exactly one picture object at all times.

#include <utility>

#include "objects/Control.h"
#include "objects/Picture.h"
#include "services/Temporaries.h"

namespace birlo::runtime {

class PictureBox final : public Control {
 public:
  PictureBox(ControlId id, std::string_view name, Placement placement, int tabPosition,
             Ref<Picture> picture)
      : Control(kKind, id, name, placement, tabPosition), picture_(std::move(picture)) {}

  static constexpr ControlKind kKind = ControlKind::PictureBox;

  // Gives a new counted reference to the very picture the box holds, into an empty temporary.
  Status GetPicture(ObjectTemporary& result);

  // Makes the box hold the given picture object, which gains a reference, and releases the one
  // it held before.
  Status SetPicture(RuntimeObject* picture);

  Picture& CurrentPicture() const { return *picture_; }

 private:
  ~PictureBox() override = default;

  Ref<Picture> picture_;
};

}  // namespace birlo::runtime
