// The process entry: hands the project description to the runtime, which never comes back.

#include <cstddef>

#include "RuntimeMain.h"

extern "C" const std::byte Project1[];

int main() {
  birlo::runtime::RuntimeMain(Project1);
}
