#pragma once
// Gives back to the system the memory pages that lie wholly within some bytes already read. The
// stored pictures are pages of the program file: once a picture is converted, its rows need not
// stay resident, and the system reads them again from the file if they are ever touched. The
// bytes keep their contents whatever memory holds them.

#include <cstddef>
#include <span>

namespace birlo::runtime::qt {

void ReclaimWholePages(std::span<const std::byte> bytes);

}  // namespace birlo::runtime::qt
