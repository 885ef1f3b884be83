#pragma once
// The program's name as the runtime shows it to people: the prefix of its messages on standard
// error and the title of a start-up failure's message box.

namespace birlo::runtime {

inline constexpr char kProgramName[] = "Birlo";

}  // namespace birlo::runtime
