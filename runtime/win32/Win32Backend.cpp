/*
 * Maps the runtime's backend calls onto Win32. Build makes the single FormWindow, and closing that
 * form posts a quit message. RunMessageLoop runs until that quit message arrives, and Destroy
 * drops the form. Error boxes take the form's caption as their title, or the program name when
 * there is no form or the caption is empty.
 */
#include "Win32Backend.h"

#include <windows.h>

#include <string>

#include "WideText.h"

namespace birlo::runtime::win32 {
namespace {

// The exit status that RunMessageLoop returns when the user closes the form.
constexpr int kClosedByUser = 0;

}  // namespace

Win32Backend::Win32Backend(const std::string& programName) : programName_(WidenUtf8(programName)) {}

void Win32Backend::Build(Window& window, EventSink& events) {
  // The callback captures this, which holds because the form is owned by form_ and so goes no
  // later than the backend.
  form_ = std::make_unique<FormWindow>(window, events, [this] { Quit(kClosedByUser); });
}

void Win32Backend::Show() {
  form_->Show();
}

int Win32Backend::RunMessageLoop() {
  // A quit that came before the loop waits in the queue, so it ends the loop here too.
  MSG message{};
  // GetMessageW returns 0 for WM_QUIT and -1 on error, and either one ends the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab keys are taken before TranslateMessage, so no WM_CHAR is ever made for them.
    if (form_ != nullptr && form_->Navigate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // After WM_QUIT, wParam holds the status that was passed to PostQuitMessage.
  return static_cast<int>(message.wParam);
}

void Win32Backend::Quit(int exitStatus) {
  PostQuitMessage(exitStatus);
}

void Win32Backend::ShowError(std::string_view message) {
  const HWND owner = form_ != nullptr ? form_->Handle() : nullptr;
  std::wstring title(256, L'\0');
  // GetWindowTextW returns the number of characters copied, so the string shrinks to exactly the
  // caption.
  title.resize(owner != nullptr ? static_cast<std::size_t>(GetWindowTextW(owner, title.data(), 256))
                                : 0);
  MessageBoxW(owner, WidenUtf8(message).c_str(),
              title.empty() ? programName_.c_str() : title.c_str(), MB_OK | MB_ICONERROR);
}

void Win32Backend::ShowStartupFailure(std::string_view message) {
  MessageBoxW(nullptr, WidenUtf8(message).c_str(), programName_.c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void Win32Backend::Destroy() {
  form_.reset();
}

}  // namespace birlo::runtime::win32
