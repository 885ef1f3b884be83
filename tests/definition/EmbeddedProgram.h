#pragma once
// The program data as the program embeds it, reached the way the runtime reaches it: from the
// block and description that the process entry hands over. Also the tests' own little-endian
// reads, kept apart from the reader under test.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Form1.h"
#include "Project1Program.h"
#include "definition/ProjectDescription.h"

extern "C" const std::byte birlo_definition_block[];

namespace birlo::definition::testing {

const LocatedProject& EmbeddedProject();
std::span<const std::byte> EmbeddedDefinition();

std::uint32_t LittleEndianAt(std::span<const std::byte> bytes, std::size_t offset,
                             std::size_t size);
std::vector<std::uint8_t> BytesAt(std::span<const std::byte> bytes, std::size_t offset,
                                  std::size_t count);
inline std::uint8_t U8At(std::span<const std::byte> bytes, std::size_t offset) {
  return static_cast<std::uint8_t>(LittleEndianAt(bytes, offset, 1));
}
inline std::uint16_t U16At(std::span<const std::byte> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(LittleEndianAt(bytes, offset, 2));
}
inline std::uint32_t U32At(std::span<const std::byte> bytes, std::size_t offset) {
  return LittleEndianAt(bytes, offset, 4);
}

}  // namespace birlo::definition::testing
