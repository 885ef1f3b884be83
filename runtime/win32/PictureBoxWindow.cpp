#include "PictureBoxWindow.h"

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
  if (const GdiPicture* image = GdiPictureOf(box_.CurrentPicture())) {
    const HDC source = CreateCompatibleDC(target);
    const HGDIOBJ previous = SelectObject(source, image->Bitmap());
    BitBlt(target, 0, 0, image->Width(), image->Height(), source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
    ExcludeClipRect(target, 0, 0, image->Width(), image->Height());
  }
  RECT client;
  GetClientRect(handle_, &client);
  FillRect(target, &client, GetSysColorBrush(COLOR_BTNFACE));
  EndPaint(handle_, &paint);
}

void PictureBoxWindow::PictureChanged() {
  InvalidateRect(handle_, nullptr, FALSE);
}

}  // namespace birlo::runtime::win32
