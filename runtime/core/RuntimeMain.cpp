#include "RuntimeMain.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "ProgramName.h"
#include "Runtime.h"

namespace birlo::runtime {
namespace {

// The backend's views show the window's controls: they go first, however the run ends.
class ViewsInUse {
 public:
  explicit ViewsInUse(Backend& backend) : backend_(backend) {}
  ~ViewsInUse() { backend_.Destroy(); }
  ViewsInUse(const ViewsInUse&) = delete;
  ViewsInUse& operator=(const ViewsInUse&) = delete;

 private:
  Backend& backend_;
};

// Builds the window's views, raises the load event and runs the message loop; the views are gone
// when it returns, however it returns. The exit status: the loop's, or 1 if the load failed.
int RunWindow(Backend& backend, Runtime& runtime) {
  backend.Build(runtime.window(), runtime);
  const ViewsInUse views(backend);
  if (!runtime.RaiseLoad()) return 1;
  backend.Show();
  return backend.RunMessageLoop();
}

}  // namespace

void RuntimeMain(const StoredProgram& program, std::string_view executableName,
                 BackendFactory makeBackend) {
  const std::string programName = ProgramName(program, executableName);
  int exitStatus = 0;
  std::unique_ptr<Backend> backend;
  try {
    backend = makeBackend(programName);
    Runtime runtime(program, [&backend, &programName](const RunTimeError& error) {
      std::fprintf(stderr, "%s: %s\n", programName.c_str(), error.what());
      backend->ShowError(error.what());
      backend->Quit(1);
    });
    exitStatus = RunWindow(*backend, runtime);
    runtime.Unload();
  } catch (const std::exception& error) {
    const std::string message = programName + " cannot start: " + error.what();
    std::fprintf(stderr, "%s\n", message.c_str());
    // With no backend there is no display: standard error is all the user gets.
    if (backend != nullptr) backend->ShowStartupFailure(message);
    exitStatus = 2;
  }
  backend.reset();
  std::exit(exitStatus);
}

}  // namespace birlo::runtime
