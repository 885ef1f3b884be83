/*
 * Shows one picture box as a child window of a runtime class whose messages are routed to this
 * object. The constructor registers the class, creates the window with this as owner and attaches
 * itself as the box's view. After that, PictureChanged invalidates the window, and the next
 * WM_PAINT draws the box's current picture. The destructor detaches the view before the window is
 * destroyed.
 */
#include "PictureBoxWindow.h"

#include <algorithm>
#include <stdexcept>

#include "GdiPicture.h"
#include "OwnedWindowClass.h"
#include "PixelRect.h"

namespace birlo::runtime::win32 {
namespace {

constexpr wchar_t kClassName[] = L"BirloPictureBox";

}  // namespace

PictureBoxWindow::PictureBoxWindow(PictureBox& box, HWND form) : box_(box) {
  RegisterClassOnce(
      {.lpfnWndProc = &RouteToOwner<PictureBoxWindow>, .hCursor = LoadCursorW(nullptr, IDC_ARROW)},
      kClassName, "picture box");
  const RECT place = PixelRect(box.PlacementInTwips());
  handle_ = CreateWindowExW(0, kClassName, L"", kControlStyle, place.left, place.top,
                            place.right - place.left, place.bottom - place.top, form,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(box.Id())),
                            GetModuleHandleW(nullptr), this);
  if (handle_ == nullptr) throw std::runtime_error("cannot create a picture box window");
  // The view is attached only after the window exists, so a change notification never reaches a
  // null handle.
  box_.AttachView(this);
}

PictureBoxWindow::~PictureBoxWindow() {
  box_.AttachView(nullptr);
  DestroyOwnedWindow(handle_);
}

LRESULT PictureBoxWindow::ReceiveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel.
    case WM_PAINT:
      Paint();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void PictureBoxWindow::Paint() {
  PAINTSTRUCT paint;
  const HDC target = BeginPaint(handle_, &paint);
  RECT client;
  GetClientRect(handle_, &client);
  if (const GdiPicture* picture = GdiPictureOf(box_.CurrentPicture())) {
    // Only the part the box shows, from the picture's top-left corner. The rows run bottom-up,
    // so that part's lowest row is counted from the picture's bottom.
    const int width = std::min<int>(client.right, picture->Width());
    // Example: a 200 by 150 client area with a 300 by 400 picture gives width 200 and height 150.
    // The source row is then 400 minus 150, which is 250, counted from the bottom, so the
    // picture's top 150 rows fill the box.
    const int height = std::min<int>(client.bottom, picture->Height());
    SetDIBitsToDevice(target, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0,
                      picture->Height() - height, 0, static_cast<UINT>(picture->Height()),
                      picture->Rows(), &picture->Info(), DIB_RGB_COLORS);
    // Excluding the drawn part leaves only the rest for the fill below, so the picture is never
    // painted over.
    ExcludeClipRect(target, 0, 0, width, height);
  }
  // With no picture this fills the whole client area, which matters because WM_ERASEBKGND erases
  // nothing.
  FillRect(target, &client, GetSysColorBrush(COLOR_BTNFACE));
  EndPaint(handle_, &paint);
}

void PictureBoxWindow::PictureChanged() {
  // FALSE asks for no erase, because Paint covers every pixel itself.
  InvalidateRect(handle_, nullptr, FALSE);
}

}  // namespace birlo::runtime::win32
