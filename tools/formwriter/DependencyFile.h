#pragma once
// A make-style dependency file, so that a build reruns the writer when any source or picture that
// it read changes, not only the project file that the build names.

#include <filesystem>
#include <string>
#include <vector>

namespace birlo::formwriter {

std::string DependencyFileText(const std::filesystem::path& output,
                               const std::vector<std::filesystem::path>& inputs);

}  // namespace birlo::formwriter
