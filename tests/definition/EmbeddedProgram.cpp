/*
 * Reaches the embedded definition the way the runtime does. The project is located from
 * Project1Program's block and description offset with native addressing, and EmbeddedDefinition
 * hands out the first window's definition from it. LittleEndianAt and BytesAt throw out_of_range
 * rather than read past the span.
 */
#include "EmbeddedProgram.h"

#include <stdexcept>

namespace birlo::definition::testing {

const LocatedProject& EmbeddedProject() {
  // A function-local static, so the project is located on first use only and every later call
  // returns the same object.
  static const LocatedProject project = [] {
    const runtime::StoredProgram program = Project1Program();
    return LocateProject(program.block, program.descriptionOffset, NativeAddressing(program.block));
  }();
  return project;
}

std::span<const std::byte> EmbeddedDefinition() {
  return EmbeddedProject().windows.at(0).definition;
}

std::uint32_t LittleEndianAt(std::span<const std::byte> bytes, std::size_t offset,
                             std::size_t size) {
  if (offset + size > bytes.size()) throw std::out_of_range("read past the bytes under test");
  std::uint32_t value = 0;
  // Walks from the last byte down, so the byte at offset ends up in the lowest eight bits.
  for (std::size_t i = size; i-- > 0;) {
    value = (value << 8) | std::to_integer<std::uint32_t>(bytes[offset + i]);
  }
  return value;
}

std::vector<std::uint8_t> BytesAt(std::span<const std::byte> bytes, std::size_t offset,
                                  std::size_t count) {
  if (offset + count > bytes.size()) throw std::out_of_range("read past the bytes under test");
  std::vector<std::uint8_t> values;
  for (const std::byte byte : bytes.subspan(offset, count)) {
    values.push_back(std::to_integer<std::uint8_t>(byte));
  }
  return values;
}

}  // namespace birlo::definition::testing
