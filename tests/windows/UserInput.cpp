/*
 * Builds INPUT records and hands each mouse or key sequence to a single SendInput call, so the
 * system queues the whole sequence without other input in between.
 */
#include "UserInput.h"

#include <vector>

namespace birlo::windows_tests {
namespace {

INPUT Mouse(POINT screen, DWORD flags) {
  // Absolute positions run from 0 to 65535 across the primary screen.
  const LONG width = GetSystemMetrics(SM_CXSCREEN) - 1;
  const LONG height = GetSystemMetrics(SM_CYSCREEN) - 1;
  INPUT input{.type = INPUT_MOUSE};
  // The value is rounded to the nearest step: on a 1920-pixel screen the width is 1919, so x =
  // 1919 gives (1919 * 65535 + 959) / 1919 = 65535 and x = 0 gives 0.
  input.mi.dx = (screen.x * 65535 + width / 2) / width;
  input.mi.dy = (screen.y * 65535 + height / 2) / height;
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  return input;
}

INPUT Key(WORD virtualKey, bool release) {
  INPUT input{.type = INPUT_KEYBOARD};
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
  return input;
}

void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

void ClickAt(POINT screen) {
  Send({Mouse(screen, MOUSEEVENTF_MOVE), Mouse(screen, MOUSEEVENTF_LEFTDOWN),
        Mouse(screen, MOUSEEVENTF_LEFTUP)});
}

void PressKey(WORD virtualKey, bool withShift) {
  std::vector<INPUT> inputs;
  // Shift goes down first and up last, so it is held across both the press and the release.
  if (withShift) inputs.push_back(Key(VK_SHIFT, false));
  inputs.push_back(Key(virtualKey, false));
  inputs.push_back(Key(virtualKey, true));
  if (withShift) inputs.push_back(Key(VK_SHIFT, true));
  Send(std::move(inputs));
}

}  // namespace birlo::windows_tests
