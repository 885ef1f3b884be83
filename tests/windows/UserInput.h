#pragma once
// The user's mouse and keyboard, through the system's input queue as a real device's would be.

#include <windows.h>

namespace birlo::windows_tests {

void ClickAt(POINT screen);

// Presses and releases the key, holding Shift around it when asked.
void PressKey(WORD virtualKey, bool withShift = false);

}  // namespace birlo::windows_tests
