#pragma once
// What every control of a window has: its id, name, place and tab position, and the view through
// which a backend shows it.

#include <string_view>

#include "definition/WindowLimits.h"
#include "objects/ControlId.h"
#include "objects/ControlKind.h"
#include "objects/RuntimeObject.h"

namespace birlo::runtime {

// The stored unit, as the backends place controls in whole pixels.
inline constexpr int kTwipsPerPixel = static_cast<int>(definition::kTwipsPerPixel);

// A rectangle in twips, relative to the window's client area.
struct Placement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A backend's view of one control: told whenever a value it shows has changed.
class ControlView {
 public:
  virtual void PictureChanged() {}
  virtual void CaptionChanged() {}
  virtual void EnabledChanged() {}

 protected:
  ~ControlView() = default;
};

class Control : public RuntimeObject {
 public:
  ControlId Id() const { return id_; }
  ControlKind KindOfControl() const { return kind_; }
  std::string_view Name() const { return name_; }
  Placement PlacementInTwips() const { return placement_; }
  int TabPosition() const { return tabPosition_; }

  void AttachView(ControlView* view) { view_ = view; }

  ObjectKind Kind() const final { return ObjectKind::Control; }

 protected:
  Control(ControlKind kind, ControlId id, std::string_view name, Placement placement,
          int tabPosition)
      : kind_(kind), id_(id), name_(name), placement_(placement), tabPosition_(tabPosition) {}

  ControlView* View() const { return view_; }

 private:
  ControlKind kind_;
  ControlId id_;
  std::string_view name_;  // a view of the stored definition
  Placement placement_;
  int tabPosition_;
  ControlView* view_ = nullptr;
};

}  // namespace birlo::runtime
