// The runtime's start-up entry asks for the backend the program is linked with: this one.

#include "Backend.h"
#include "DisplayCheck.h"
#include "QtBackend.h"

namespace birlo::runtime {

std::unique_ptr<Backend> MakePlatformBackend() {
  qt::RequireDisplay();
  return std::make_unique<qt::QtBackend>();
}

}  // namespace birlo::runtime
