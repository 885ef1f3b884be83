#pragma once
// The runtime's own window classes: each registered once per process, with one window procedure
// that hands every message to the object the window was made for (CreateWindowExW's last
// argument), kept in the window's user data from WM_NCCREATE on. Before that, and once the owner
// has cleared it, the system's default handling answers.

#include <windows.h>

#include <string_view>

namespace birlo::runtime::win32 {

// Fills in the size, instance and name and registers the class, unless it already is; `what`
// names the class in the error that a failed registration throws.
void RegisterClassOnce(WNDCLASSEXW windowClass, const wchar_t* className, std::string_view what);

// Owner::ReceiveMessage(HWND, UINT, WPARAM, LPARAM) answers the owner's messages.
template <class Owner>
LRESULT CALLBACK RouteToOwner(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (owner == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return owner->ReceiveMessage(window, message, wParam, lParam);
}

// Lets go of the window: no message reaches the owner any more, and the window goes.
void DestroyOwnedWindow(HWND window);

}  // namespace birlo::runtime::win32
