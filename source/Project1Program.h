#pragma once
// The program's data as its process entry hands it to the runtime: the block that formwriter
// writes from Project1.project, the project description in it and the program's window codes.

#include "StoredProgram.h"

namespace birlo {

runtime::StoredProgram Project1Program();

}  // namespace birlo
