#pragma once
// The writer's outputs appear together or not at all. Each is written to a new temporary file
// beside it, and all are renamed into place once everything has been written; a failure before
// then removes the temporary files and leaves every target as it was. Targets are checked before
// anything is read: none may be a folder or other file that is not a regular one, none may name
// the file that another names, and none may be one of the run's inputs.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace birlo::formwriter {

struct OutputTarget {
  std::string option;  // the option that names it, for messages
  std::filesystem::path file;
};

class OutputFiles {
 public:
  // Fails, naming the path and the reason, when a target cannot be an output or two name one file.
  explicit OutputFiles(std::vector<OutputTarget> targets);
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;
  ~OutputFiles();

  // Fails when a target is the input file; what names it, e.g. "the window source".
  void RefuseInput(const std::filesystem::path& input, const std::string& what) const;

  // target must be one of the targets given at construction.
  void Write(const std::filesystem::path& target, std::span<const std::byte> bytes);
  void Write(const std::filesystem::path& target, std::string_view text);
  void Commit();

 private:
  struct Staged {
    std::filesystem::path target;
    std::filesystem::path temporary;
  };

  std::vector<OutputTarget> targets_;
  std::vector<Staged> staged_;
  bool committed_ = false;
};

}  // namespace birlo::formwriter
