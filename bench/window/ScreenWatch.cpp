/*
 * Opens its own X connection and requires XTEST and a screen of at least 24 bits. It learns which
 * window to watch from map and destroy events on the root's children. Pixels are read one at a
 * time from that window and scaled to 0–255 by the image's colour masks. Pointer moves and clicks
 * go through XTEST, and closing sends the delete-window message. X errors are ignored, since the
 * watched window can vanish between polls.
 */
#include "ScreenWatch.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>
#include <thread>

namespace birlo::bench {
namespace {

// Between two polls: short against any figure measured, long enough to leave the X server and
// the program the processor.
constexpr auto kPollInterval = std::chrono::microseconds(50);

// A window may go between its event and the next pixel read; that read then fails, harmlessly.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  // Shifts until the mask's lowest bit is set, then scales the field to 0–255: in a 5-bit field,
  // 31 gives 255 and 16 gives 131.
  while ((mask & 1u) == 0) {
    mask >>= 1;
    pixel >>= 1;
  }
  return static_cast<std::uint8_t>((pixel & mask) * 255u / mask);
}

}  // namespace

ScreenWatch::ScreenWatch() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) throw std::runtime_error("no X display: is DISPLAY set?");
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
    XCloseDisplay(display_);
    throw std::runtime_error("the X server has no XTEST extension");
  }
  if (DefaultDepth(display_, DefaultScreen(display_)) < 24) {
    XCloseDisplay(display_);
    throw std::runtime_error(
        "the X screen has fewer than 24 bits a pixel: colours would not match");
  }
  XSetErrorHandler(&IgnoreError);
  root_ = DefaultRootWindow(display_);
  // SubstructureNotify on the root delivers the MapNotify and DestroyNotify events that TakeEvents
  // reads; XSync makes the selection take effect before any program is started.
  XSelectInput(display_, root_, SubstructureNotifyMask);
  XSync(display_, False);
}

ScreenWatch::~ScreenWatch() {
  XCloseDisplay(display_);
}

void ScreenWatch::TakeEvents() {
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    // The most recently mapped child of the root that is not override-redirect becomes the watched
    // window; destroying that window clears it.
    if (event.type == MapNotify && !event.xmap.override_redirect) window_ = event.xmap.window;
    if (event.type == DestroyNotify && event.xdestroywindow.window == window_) window_ = 0;
  }
}

bool ScreenWatch::Shows(std::span<const Probe> probes, int originX, int originY) {
  // One pixel a poll until the first probe agrees, then the rest to be sure.
  for (const Probe& probe : probes) {
    const std::optional<Colour> seen = PixelAt(originX + probe.x, originY + probe.y);
    if (!seen || !seen->CloseTo(probe.shown)) return false;
  }
  return true;
}

std::optional<Colour> ScreenWatch::PixelAt(int x, int y) {
  // Coordinates are relative to window_; a read from a window that has gone yields null through
  // the ignoring handler, and the result is nothing.
  XImage* image = XGetImage(display_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  const Colour colour{Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                      Channel(pixel, image->blue_mask)};
  XDestroyImage(image);
  return colour;
}

void ScreenWatch::Pause() const {
  std::this_thread::sleep_for(kPollInterval);
}

void ScreenWatch::MovePointer(int x, int y) {
  int rootX = 0, rootY = 0;
  ::Window child = 0;
  // Window coordinates become root coordinates, because the XTEST motion event takes a position on
  // the screen.
  XTranslateCoordinates(display_, window_, root_, x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
  XSync(display_, False);
}

void ScreenWatch::Click() {
  XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
  XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
  XFlush(display_);
}

void ScreenWatch::Close() {
  if (window_ == 0) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window_, False, NoEventMask, &event);
  XSync(display_, False);
}

}  // namespace birlo::bench
