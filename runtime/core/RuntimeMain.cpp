#include "RuntimeMain.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "Runtime.h"

namespace birlo::runtime {

void RuntimeMain(const StoredProgram& program) {
  int exitStatus = 0;
  try {
    std::unique_ptr<Backend> backend = MakePlatformBackend();
    Runtime runtime(program, [&backend](const RunTimeError& error) {
      std::fprintf(stderr, "Birlo: %s\n", error.what());
      backend->ShowError(error.what());
      backend->Quit(1);
    });
    backend->Build(runtime.window(), runtime);
    if (runtime.RaiseLoad()) {
      backend->Show();
      exitStatus = backend->RunMessageLoop();
    } else {
      exitStatus = 1;
    }
    backend->Destroy();
    runtime.Unload();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Birlo cannot start: %s\n", error.what());
    exitStatus = 2;
  }
  std::exit(exitStatus);
}

}  // namespace birlo::runtime
