#pragma once
// The program's own embedded data and a runtime over it with no recorder: the plain path that
// Birlo itself runs.

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "Project1Program.h"
#include "Runtime.h"

namespace birlo::bench {

// A benchmark that meets a run-time error measures nothing worth reporting.
inline void AbortOnRunTimeError(const runtime::RunTimeError& error) {
  std::fprintf(stderr, "run-time error during a benchmark: %s\n", error.what());
  std::abort();
}

}  // namespace birlo::bench
