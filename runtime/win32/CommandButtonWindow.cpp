#include "CommandButtonWindow.h"

#include <stdexcept>

#include "PixelRect.h"
#include "WideText.h"

namespace birlo::runtime::win32 {
namespace {

// Whether a sibling in front of the control, enabled or not, covers the point on the screen.
bool CoveredInFront(HWND control, POINT screen) {
  for (HWND sibling = GetWindow(control, GW_HWNDPREV); sibling != nullptr;
       sibling = GetWindow(sibling, GW_HWNDPREV)) {
    RECT place{};
    if (IsWindowVisible(sibling) && GetWindowRect(sibling, &place) && PtInRect(&place, screen)) {
      return true;
    }
  }
  return false;
}

// The system's hit-testing passes over disabled windows, so a point of a disabled button would
// go to an enabled one behind it. Where a control lies in front, the button lets the point
// through to what lies behind them all (pic, or the form), which takes no clicks.
LRESULT CALLBACK ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) {
    const POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (CoveredInFront(window, screen)) return HTTRANSPARENT;
  }
  const auto systemProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return CallWindowProcW(systemProcedure, window, message, wParam, lParam);
}

}  // namespace

CommandButtonWindow::CommandButtonWindow(CommandButton& button, HWND form, HFONT font)
    : button_(button) {
  const RECT place = PixelRect(button.PlacementInTwips());
  handle_ = CreateWindowExW(0, L"BUTTON", FromUtf16(button.Caption()).c_str(),
                            kControlStyle | WS_TABSTOP | BS_PUSHBUTTON, place.left, place.top,
                            place.right - place.left, place.bottom - place.top, form,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.Id())),
                            GetModuleHandleW(nullptr), nullptr);
  if (handle_ == nullptr) throw std::runtime_error("cannot create a button window");
  // The button's own procedure goes on doing everything else.
  SetWindowLongPtrW(handle_, GWLP_USERDATA, GetWindowLongPtrW(handle_, GWLP_WNDPROC));
  SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ButtonProcedure));
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  EnabledChanged();
  button_.AttachView(this);
}

CommandButtonWindow::~CommandButtonWindow() {
  button_.AttachView(nullptr);
  DestroyWindow(handle_);
}

void CommandButtonWindow::CaptionChanged() {
  SetWindowTextW(handle_, FromUtf16(button_.Caption()).c_str());
}

void CommandButtonWindow::EnabledChanged() {
  EnableWindow(handle_, button_.Enabled());
}

}  // namespace birlo::runtime::win32
