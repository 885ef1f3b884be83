#pragma once
// A window that a process of a test's shows, found among the desktop's top-level windows.

#include <windows.h>

#include <string_view>

namespace birlo::windows_tests {

// The first visible top-level window of the process, of the given window class if one is named;
// none while the process shows none.
HWND VisibleWindowOfProcess(DWORD processId, std::wstring_view windowClass = {});

}  // namespace birlo::windows_tests
