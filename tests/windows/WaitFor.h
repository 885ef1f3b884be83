#pragma once
// Polls until a condition holds, for at most a bound that only guards against a hung program: the
// tests assert on what the program shows, never on how fast.

#include <windows.h>

namespace birlo::windows_tests {

inline constexpr DWORD kPatience = 15000;  // milliseconds

template <class Condition>
bool WaitFor(Condition condition, DWORD bound = kPatience) {
  const ULONGLONG deadline = GetTickCount64() + bound;
  while (!condition()) {
    if (GetTickCount64() > deadline) return false;
    Sleep(20);
  }
  return true;
}

}  // namespace birlo::windows_tests
