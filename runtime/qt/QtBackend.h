#pragma once
// The backend on Qt Widgets: one top-level window with a widget per control, stacked and
// chained for Tab as stored, and Qt's event loop as the message loop.

#include <QApplication>
#include <memory>
#include <optional>
#include <string>

#include "Backend.h"
#include "FormWidget.h"

namespace birlo::runtime::qt {

class QtBackend final : public Backend {
 public:
  // Qt shows the program's name as the title of the run-time error's box.
  explicit QtBackend(std::string programName);
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  void Build(Window& window, EventSink& events) override;
  void Show() override;
  int RunMessageLoop() override;
  void Quit(int exitStatus) override;
  void ShowError(std::string_view message) override;
  void ShowStartupFailure(std::string_view message) override;
  void Destroy() override;

 private:
  // The program reads no command line: Qt gets a fixed one, never the process's own.
  int argc_ = 1;
  std::string programName_;
  char* argv_[2] = {programName_.data(), nullptr};
  QApplication application_;
  std::unique_ptr<FormWidget> form_;
  std::optional<int> exitRequested_;
};

}  // namespace birlo::runtime::qt
