#include "PictureBoxWindow.h"

#include <stdexcept>

#include "GdiPicture.h"
#include "PixelRect.h"

namespace birlo::runtime::win32 {
namespace {

constexpr wchar_t kClassName[] = L"BirloPictureBox";

void RegisterClassOnce(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW existing{.cbSize = sizeof(WNDCLASSEXW)};
  if (GetClassInfoExW(instance, kClassName, &existing)) return;
  const WNDCLASSEXW windowClass{
      .cbSize = sizeof(WNDCLASSEXW),
      .lpfnWndProc = procedure,
      .hInstance = instance,
      .hCursor = LoadCursorW(nullptr, IDC_ARROW),
      .lpszClassName = kClassName,
  };
  if (RegisterClassExW(&windowClass) == 0) {
    throw std::runtime_error("cannot register the picture box window class");
  }
}

}  // namespace

PictureBoxWindow::PictureBoxWindow(PictureBox& box, HWND form) : box_(box) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterClassOnce(instance, &Procedure);
  const RECT place = PixelRect(box.PlacementInTwips());
  handle_ =
      CreateWindowExW(0, kClassName, L"", kControlStyle, place.left, place.top,
                      place.right - place.left, place.bottom - place.top, form,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(box.Id())), instance, this);
  if (handle_ == nullptr) throw std::runtime_error("cannot create a picture box window");
  box_.AttachView(this);
}

PictureBoxWindow::~PictureBoxWindow() {
  box_.AttachView(nullptr);
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  DestroyWindow(handle_);
}

LRESULT CALLBACK PictureBoxWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* self = reinterpret_cast<PictureBoxWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel.
    case WM_PAINT:
      if (self != nullptr) {
        self->Paint();
        return 0;
      }
      break;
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
