// The process entry: hands the program's data and window codes to the runtime, which never comes
// back.

#include "Project1Program.h"
#include "RuntimeMain.h"

int main() {
  birlo::runtime::RuntimeMain(birlo::Project1Program());
}
