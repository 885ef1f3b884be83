#pragma once
// Builds a window and its controls from a stored definition, with a picture object per stored
// picture, after checking the definition against the controls the program's code expects.

#include <stdexcept>

#include "WindowCode.h"
#include "definition/WindowDefinition.h"
#include "objects/Window.h"

namespace birlo::runtime {

class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Ref<Window> BuildWindow(const definition::WindowDefinition& definition, const WindowCode& code);

}  // namespace birlo::runtime
