// The runtime's start-up entry asks for the backend the program is linked with: this one.

#include "Backend.h"
#include "Win32Backend.h"

namespace birlo::runtime {

std::unique_ptr<Backend> MakePlatformBackend() {
  return std::make_unique<win32::Win32Backend>();
}

}  // namespace birlo::runtime
