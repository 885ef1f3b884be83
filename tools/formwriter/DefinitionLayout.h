#pragma once
// Lays out a window's stored definition from its source and its pictures.

#include <cstddef>
#include <vector>

#include "PictureFiles.h"
#include "WindowSource.h"

namespace birlo::formwriter {

std::vector<std::byte> LayOutDefinition(const WindowSource& window, PictureFiles& pictures);

}  // namespace birlo::formwriter
