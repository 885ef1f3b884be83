// The process entry: hands the program's data and window codes to the runtime on the platform's
// backend (the entry library it is linked with), which never comes back.

#include "PlatformEntry.h"
#include "Project1Program.h"

int main() {
  birlo::runtime::RunOnPlatform(birlo::Project1Program());
}
