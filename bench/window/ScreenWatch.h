#pragma once
// The benchmark's eyes and hands on the X display, from outside the programs it measures: it
// sees a program's window appear, reads single screen pixels of it, and clicks and closes it as a
// user would (through the XTEST extension, so the program gets real input events).

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <span>

#include "OutfitProbes.h"

namespace birlo::bench {

using Clock = std::chrono::steady_clock;

class ScreenWatch {
 public:
  ScreenWatch();
  ~ScreenWatch();
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  // Forgets the window of an earlier program; call before starting the next one.
  void ForgetWindow() { window_ = 0; }

  // Polls until the newest top-level window shows the picture at each probe, with the picture's
  // top-left corner at origin in the window; the moment it first did, or nothing by the
  // deadline. keepWaiting is asked between polls and ends the wait when it says no.
  template <class KeepWaiting>
  std::optional<Clock::time_point> WaitUntilShown(std::span<const Probe> probes, int originX,
                                                  int originY, Clock::time_point deadline,
                                                  KeepWaiting keepWaiting) {
    while (Clock::now() < deadline && keepWaiting()) {
      TakeEvents();
      if (window_ != 0 && Shows(probes, originX, originY)) return Clock::now();
      Pause();
    }
    return std::nullopt;
  }

  // Moves the pointer to a point of the window.
  void MovePointer(int x, int y);

  // A press and release of the first mouse button where the pointer is.
  void Click();

  // Asks the window to close, as the close button of a window manager would.
  void Close();

 private:
  void TakeEvents();
  bool Shows(std::span<const Probe> probes, int originX, int originY);
  std::optional<Colour> PixelAt(int x, int y);
  void Pause() const;

  Display* display_;
  ::Window root_;
  ::Window window_ = 0;
};

}  // namespace birlo::bench
