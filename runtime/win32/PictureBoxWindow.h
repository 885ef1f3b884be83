#pragma once
// A picture box: draws the picture object it holds at its own size from its top-left corner, cut
// off at the box's edges, on the window's background.

#include "ControlWindow.h"
#include "objects/PictureBox.h"

namespace birlo::runtime::win32 {

class PictureBoxWindow final : public ControlWindow, private ControlView {
 public:
  PictureBoxWindow(PictureBox& box, HWND form);
  ~PictureBoxWindow() override;

  // Paints the box; the rest get the default handling.
  LRESULT ReceiveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint();
  void PictureChanged() override;

  PictureBox& box_;
};

}  // namespace birlo::runtime::win32
