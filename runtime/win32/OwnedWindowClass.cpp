/*
 * Registers a runtime window class only when the process has none by that name. Before destroying
 * a window, it detaches the window from its owner so that RouteToOwner falls back to
 * DefWindowProcW.
 */
#include "OwnedWindowClass.h"

#include <stdexcept>
#include <string>

namespace birlo::runtime::win32 {

void RegisterClassOnce(WNDCLASSEXW windowClass, const wchar_t* className, std::string_view what) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{.cbSize = sizeof(WNDCLASSEXW)};
  // A second form or box finds the class already registered and keeps the procedure and icons of
  // the first registration.
  if (GetClassInfoExW(instance, className, &existing)) return;
  windowClass.cbSize = sizeof(WNDCLASSEXW);
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className;
  if (RegisterClassExW(&windowClass) == 0) {
    throw std::runtime_error("cannot register the " + std::string(what) + " window class");
  }
}

void DestroyOwnedWindow(HWND window) {
  // This is cleared first so that messages sent during DestroyWindow find a null owner.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

}  // namespace birlo::runtime::win32
