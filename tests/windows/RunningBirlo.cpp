/*
 * Starts Birlo.exe, waits until it shows a visible window, and keeps its process information and
 * that window. The accessors read controls, text, focus and places through that window, mapping
 * between client and screen coordinates. The destructor ends a process that is still running and
 * closes both handles.
 */
#include "RunningBirlo.h"

#include <array>
#include <stdexcept>

#include "HostPath.h"
#include "ProcessWindow.h"
#include "WaitFor.h"

namespace birlo::windows_tests {

RunningBirlo::RunningBirlo() {
  // The path is quoted so that spaces in it do not split the command line; CreateProcessW needs
  // the buffer to be writable, hence the non-const string's data.
  std::wstring commandLine = L"\"" + WideHostPath(BIRLO_EXE_PATH) + L"\"";
  STARTUPINFOW startup{.cb = sizeof(STARTUPINFOW)};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process_)) {
    throw std::runtime_error("cannot start Birlo.exe");
  }
  // When the bound runs out WaitFor returns false and form_ stays null, which is checked next.
  WaitFor([&] {
    form_ = VisibleWindowOfProcess(process_.dwProcessId);
    return form_ != nullptr;
  });
  if (form_ == nullptr) {
    // Ended here, because the destructor does not run when the constructor throws.
    TerminateProcess(process_.hProcess, 1);
    throw std::runtime_error("Birlo.exe showed no window");
  }
  // Shown is not yet painted: wait until the window has drawn itself once.
  WaitForInputIdle(process_.hProcess, kPatience);
  SendMessageTimeoutW(form_, WM_NULL, 0, 0, SMTO_BLOCK, kPatience, nullptr);
}

RunningBirlo::~RunningBirlo() {
  // A zero timeout only asks whether the process is still running.
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, kPatience);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND RunningBirlo::Control(int id) const {
  return GetDlgItem(form_, id);
}

RECT RunningBirlo::OnScreen(const RECT& client) const {
  RECT screen = client;
  // A RECT is two POINTs in a row, so both corners are mapped together.
  MapWindowPoints(form_, nullptr, reinterpret_cast<POINT*>(&screen), 2);
  return screen;
}

RECT RunningBirlo::PlaceOf(int id) const {
  RECT place{};
  GetWindowRect(Control(id), &place);
  MapWindowPoints(nullptr, form_, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

HWND RunningBirlo::Focus() const {
  GUITHREADINFO info{.cbSize = sizeof(GUITHREADINFO)};
  if (!GetGUIThreadInfo(process_.dwThreadId, &info)) return nullptr;
  return info.hwndFocus;
}

std::wstring RunningBirlo::TextOf(HWND window) const {
  std::array<wchar_t, 256> text{};
  DWORD_PTR length = 0;
  // The buffer holds 255 characters plus the terminating zero; the timeout keeps a hung program
  // from stalling the test, and length comes back without the zero.
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_BLOCK, kPatience, &length)) {
    return L"(no answer)";
  }
  return {text.data(), static_cast<std::size_t>(length)};
}

std::optional<DWORD> RunningBirlo::WaitForExit() const {
  if (WaitForSingleObject(process_.hProcess, kPatience) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

}  // namespace birlo::windows_tests
