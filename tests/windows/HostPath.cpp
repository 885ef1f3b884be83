/*
 * Reads a whole file named by its host path into bytes, in binary mode, opening it through the Z:
 * form that HostPath builds. A file that cannot be opened throws std::runtime_error naming the
 * host path.
 */
#include "HostPath.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace birlo::windows_tests {

std::vector<std::byte> ReadHostFile(std::string_view path) {
  std::ifstream in(HostPath(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + std::string(path));
  const std::vector<char> chars{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  std::vector<std::byte> bytes(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
  return bytes;
}

}  // namespace birlo::windows_tests
