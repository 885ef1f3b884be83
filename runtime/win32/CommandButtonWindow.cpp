#include "CommandButtonWindow.h"

#include <stdexcept>

#include "PixelRect.h"
#include "WideText.h"

namespace birlo::runtime::win32 {

CommandButtonWindow::CommandButtonWindow(CommandButton& button, HWND form, HFONT font)
    : button_(button) {
  const RECT place = PixelRect(button.PlacementInTwips());
  handle_ = CreateWindowExW(0, L"BUTTON", FromUtf16(button.Caption()).c_str(),
                            kControlStyle | WS_TABSTOP | BS_PUSHBUTTON, place.left, place.top,
                            place.right - place.left, place.bottom - place.top, form,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.Id())),
                            GetModuleHandleW(nullptr), nullptr);
  if (handle_ == nullptr) throw std::runtime_error("cannot create a button window");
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
