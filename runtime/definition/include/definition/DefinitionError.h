#pragma once
// The one error that reading stored program data raises: it names the field that is wrong, where it
// stands and what is wrong with it, so a corrupt image can be pinned down from the message alone.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace birlo::definition {

class DefinitionError : public std::runtime_error {
 public:
  // The offset counts from the first byte of the structure that the field belongs to: the stored
  // window definition for its own fields and pictures, else the record that the field names.
  DefinitionError(std::string field, std::size_t offset, std::string problem)
      : std::runtime_error(field + " at offset " + std::to_string(offset) + ": " + problem),
        field_(std::move(field)),
        offset_(offset),
        problem_(std::move(problem)) {}

  const std::string& field() const { return field_; }
  std::size_t offset() const { return offset_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string field_;
  std::size_t offset_;
  std::string problem_;
};

// A byte as messages show it, e.g. 0x0d.
inline std::string HexByte(std::uint8_t byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  return {'0', 'x', kDigits[byte >> 4], kDigits[byte & 0xf]};
}

}  // namespace birlo::definition
