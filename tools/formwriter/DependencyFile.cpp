/*
 * Writes one make rule with the output as its target and each input as a prerequisite. Each
 * prerequisite goes on its own continued line, and every path is made absolute.
 */
#include "DependencyFile.h"

namespace birlo::formwriter {
namespace {

std::string Escaped(const std::filesystem::path& path) {
  std::string escaped;
  for (const char c : std::filesystem::absolute(path).generic_string()) {
    // A backslash before spaces and '#' and a doubled '$' keep each path a single literal word to
    // make.
    if (c == ' ' || c == '#') escaped += '\\';
    if (c == '$') escaped += '$';
    escaped += c;
  }
  return escaped;
}

}  // namespace

std::string DependencyFileText(const std::filesystem::path& output,
                               const std::vector<std::filesystem::path>& inputs) {
  std::string text = Escaped(output) + ":";
  for (const std::filesystem::path& input : inputs) text += " \\\n  " + Escaped(input);
  return text + "\n";
}

}  // namespace birlo::formwriter
