#pragma once
// What the runtime needs of a GUI toolkit: a native window with a view of every control, the
// message loop, and a way to tell the user of a run-time error.

#include <string_view>

#include "objects/Window.h"

namespace birlo::runtime {

// Where a backend delivers the user's clicks.
class EventSink {
 public:
  virtual void Click(ControlId control) = 0;

 protected:
  ~EventSink() = default;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Creates the native window and a view attached to each control, hidden.
  virtual void Build(Window& window, EventSink& events) = 0;
  virtual void Show() = 0;
  // Runs until the user closes the window or Quit is called; returns the exit status.
  virtual int RunMessageLoop() = 0;
  virtual void Quit(int exitStatus) = 0;
  // Tells the user, in a message box, and waits until it is dismissed.
  virtual void ShowError(std::string_view message) = 0;
  // Tells the user of a failure that stops the program before its window runs, in a message box
  // titled with the program's name (given when the backend is made), and waits until it is
  // dismissed. Shows nothing where no user could see it.
  virtual void ShowStartupFailure(std::string_view message) = 0;
  // Destroys the native window and every view, before the window's controls go.
  virtual void Destroy() = 0;
};

}  // namespace birlo::runtime
