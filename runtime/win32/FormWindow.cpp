/*
 * Builds and runs the form's top-level window. The constructor registers the form class and sizes
 * the frame so that the client area lands at its stored place. It then creates the window with
 * itself as owner and makes one child window per control, stacking the children and recording
 * their tab positions. Messages reach ReceiveMessage through RouteToOwner: button clicks go to the
 * event sink, activation saves and restores the focus, and a close request only notifies the
 * backend. The message loop calls Navigate before dispatching, so Tab follows TabOrder.
 */
#include "FormWindow.h"

#include <stdexcept>

#include "CommandButtonWindow.h"
#include "OwnedWindowClass.h"
#include "PictureBoxWindow.h"
#include "PixelRect.h"
#include "WideText.h"

namespace birlo::runtime::win32 {
namespace {

constexpr wchar_t kClassName[] = L"BirloForm";
// The icon group that the program file carries; none in a file without resources.
constexpr WORD kProgramIconGroup = 1;
// A fixed frame: the client area keeps its stored size.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// LR_SHARED leaves the icon owned by the system, so it is never destroyed here; when the file has
// no such icon resource the result is null and the class gets no icon.
HICON LoadProgramIcon(HINSTANCE instance, int sizeMetric) {
  const int side = GetSystemMetrics(sizeMetric);
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconGroup), IMAGE_ICON,
                                       side, side, LR_DEFAULTCOLOR | LR_SHARED));
}

std::unique_ptr<ControlWindow> MakeControlWindow(Control& control, HWND form) {
  switch (control.KindOfControl()) {
    case ControlKind::PictureBox:
      return std::make_unique<PictureBoxWindow>(static_cast<PictureBox&>(control), form);
    case ControlKind::CommandButton:
      return std::make_unique<CommandButtonWindow>(
          static_cast<CommandButton&>(control), form,
          static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  }
  // This throw unwinds into the constructor, which destroys the controls made so far and the form
  // before rethrowing.
  throw std::logic_error("a window holds only picture boxes and command buttons");
}

}  // namespace

FormWindow::FormWindow(const Window& window, EventSink& events, std::function<void()> closedByUser)
    : events_(events), closedByUser_(std::move(closedByUser)) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterClassOnce(
      {
          .lpfnWndProc = &RouteToOwner<FormWindow>,
          .hIcon = LoadProgramIcon(instance, SM_CXICON),
          .hCursor = LoadCursorW(nullptr, IDC_ARROW),
          .hbrBackground = GetSysColorBrush(COLOR_BTNFACE),
          .hIconSm = LoadProgramIcon(instance, SM_CXSMICON),
      },
      kClassName, "form");
  // The stored left and top place the client area on the screen.
  RECT frame = PixelRect(window.ClientAreaInTwips());
  // The rectangle grows outward by the caption and borders, so the client area, not the frame,
  // stays at the stored place.
  AdjustWindowRectEx(&frame, kFormStyle, FALSE, 0);
  // Passing this lets RouteToOwner tie the window to this object at WM_NCCREATE, so messages sent
  // during creation already reach ReceiveMessage; events_ and closedByUser_ are set before this
  // point.
  handle_ = CreateWindowExW(0, kClassName, FromUtf16(window.Caption()).c_str(), kFormStyle,
                            frame.left, frame.top, frame.right - frame.left,
                            frame.bottom - frame.top, nullptr, nullptr, instance, this);
  if (handle_ == nullptr) throw std::runtime_error("cannot create the form window");
  try {
    MakeControls(window);
  } catch (...) {
    // The control windows are destroyed first, while their parent still exists, and then the form
    // itself.
    controls_.clear();
    DestroyWindow(handle_);
    throw;
  }
}

FormWindow::~FormWindow() {
  // Children go before their parent, and DestroyOwnedWindow clears the owner pointer so that no
  // message sent during destruction reaches this object.
  controls_.clear();
  DestroyOwnedWindow(handle_);
}

void FormWindow::MakeControls(const Window& window) {
  // HWND_TOP puts the first control in front of all the others; each later control is then placed
  // just behind the one before it.
  HWND inFrontOfThis = HWND_TOP;
  for (const Ref<Control>& control : window.Controls()) {
    std::unique_ptr<ControlWindow> made = MakeControlWindow(*control, handle_);
    // Each control goes just behind the one stored before it.
    SetWindowPos(made->Handle(), inFrontOfThis, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    inFrontOfThis = made->Handle();
    // TabOrder does its own sorting by tab position, independent of the stacking order.
    tabOrder_.Add(control->TabPosition(), made->Handle());
    controls_.push_back(std::move(made));
  }
}

void FormWindow::Show() {
  ShowWindow(handle_, SW_SHOWNORMAL);
  UpdateWindow(handle_);
}

bool FormWindow::Navigate(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
  // A Tab pressed in any other top-level window is left to that window.
  if (message.hwnd != handle_ && !IsChild(handle_, message.hwnd)) return false;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  if (const HWND next =
          tabOrder_.Next(GetFocus(), shift ? TabDirection::Backward : TabDirection::Forward)) {
    SetFocus(next);
  }
  // The message is taken even when no control can take the focus, so Tab never reaches a control's
  // own handling.
  return true;
}

void FormWindow::RestoreFocus() {
  // The saved focus is reused only if it is still a child of the form and is enabled; otherwise
  // the focus goes to the first control in tab order that can take it.
  const bool kept = focusWhenInactive_ != nullptr && IsChild(handle_, focusWhenInactive_) &&
                    IsWindowEnabled(focusWhenInactive_);
  const HWND target = kept ? focusWhenInactive_ : tabOrder_.Next(nullptr, TabDirection::Forward);
  if (target != nullptr) SetFocus(target);
}

LRESULT FormWindow::ReceiveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // lParam holds the sending control's handle, and zero means a menu or accelerator. The low
      // word of wParam is the child id, which was set from the control's id when the window was
      // created.
      if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
        events_.Click(static_cast<ControlId>(LOWORD(wParam)));
        return 0;
      }
      break;
    case WM_ACTIVATE:
      // As the dialog manager does: the focus leaves with the window and comes back with it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window, focus)) focusWhenInactive_ = focus;
      } else if (HIWORD(wParam) == 0) {
        RestoreFocus();
      }
      // Returning here without calling DefWindowProcW stops the default handling from moving the
      // focus to the form itself.
      return 0;
    case WM_CLOSE:
      // The backend ends the message loop; the window goes when the runtime unloads it.
      closedByUser_();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace birlo::runtime::win32
