#pragma once
// Tab and Shift+Tab among a window's controls by their tab positions. The dialog manager's own
// navigation follows the stacking order, which in a stored window runs the other way.

#include <windows.h>

#include <vector>

namespace birlo::runtime::win32 {

enum class TabDirection { Forward, Backward };

class TabOrder {
 public:
  void Add(int tabPosition, HWND control);

  // The control that takes the focus next from `from`, skipping hidden and disabled ones and
  // wrapping around; from anything that is not one of the controls, the first (or last) that can.
  // Null when none can take the focus.
  HWND Next(HWND from, TabDirection direction) const;

 private:
  struct Stop {
    int tabPosition;
    HWND control;
  };
  std::vector<Stop> stops_;  // by tab position
};

}  // namespace birlo::runtime::win32
