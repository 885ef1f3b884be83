#pragma once
// The build passes the tests host paths (/work/...); Wine shows the host's root as drive Z:.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace birlo::windows_tests {

inline std::string HostPath(std::string_view path) {
  std::string windowsPath = "Z:";
  for (const char c : path) windowsPath.push_back(c == '/' ? '\\' : c);
  return windowsPath;
}

inline std::wstring WideHostPath(std::string_view path) {
  const std::string narrow = HostPath(path);
  return {narrow.begin(), narrow.end()};
}

// The bytes of a file given by its host path; throws std::runtime_error if it cannot be read.
std::vector<std::byte> ReadHostFile(std::string_view path);

}  // namespace birlo::windows_tests
