/*
 * Finds a process's visible top-level window with EnumWindows. A Search carries the process id and
 * wanted class in through the LPARAM and the window out. The callback ends the enumeration at the
 * first match.
 */
#include "ProcessWindow.h"

#include <array>

namespace birlo::windows_tests {
namespace {

struct Search {
  DWORD processId;
  std::wstring_view windowClass;
  HWND found;
};

bool IsOfClass(HWND window, std::wstring_view windowClass) {
  std::array<wchar_t, 256> name{};
  // The zeroed array leaves the name empty if the call fails, and a longer class name is cut to
  // 255 characters.
  GetClassNameW(window, name.data(), static_cast<int>(name.size()));
  return std::wstring_view(name.data()) == windowClass;
}

BOOL CALLBACK StopAtWindowSearched(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search.processId || !IsWindowVisible(window) ||
      (!search.windowClass.empty() && !IsOfClass(window, search.windowClass))) {
    return TRUE;
  }
  search.found = window;
  // Returning FALSE stops EnumWindows, so found keeps the first match.
  return FALSE;
}

}  // namespace

HWND VisibleWindowOfProcess(DWORD processId, std::wstring_view windowClass) {
  // found starts null, so null comes back when no window matches.
  Search search{processId, windowClass, nullptr};
  EnumWindows(&StopAtWindowSearched, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace birlo::windows_tests
