#pragma once
// A fault in the writer's input, told the way compilers tell theirs: the file, then the line of a
// text source or the byte offset in a picture, then what is wrong.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace birlo::formwriter {

class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& message) : std::runtime_error(message) {}

  static InputError InFile(const std::filesystem::path& file, const std::string& message) {
    return InputError(file.string() + ": " + message);
  }
  static InputError AtLine(const std::filesystem::path& file, std::size_t line,
                           const std::string& message) {
    return InputError(file.string() + ":" + std::to_string(line) + ": " + message);
  }
  static InputError AtByte(const std::filesystem::path& file, std::size_t offset,
                           const std::string& message) {
    return InputError(file.string() + ": byte offset " + std::to_string(offset) + ": " + message);
  }
};

// Where in a text source something stands; line 0 stands for the file as a whole.
struct Location {
  std::filesystem::path file;
  std::size_t line = 0;

  [[noreturn]] void Fail(const std::string& message) const {
    throw line == 0 ? InputError::InFile(file, message) : InputError::AtLine(file, line, message);
  }
};

}  // namespace birlo::formwriter
