#pragma once
// The writer's outputs appear together or not at all: each is written under a temporary name
// beside it, and all are renamed once everything has been written. Until then a failure removes
// the temporary files and any earlier outputs of the same names, so no stale output survives.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace birlo::formwriter {

class OutputFiles {
 public:
  explicit OutputFiles(std::vector<std::filesystem::path> targets) : targets_(std::move(targets)) {}
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;
  ~OutputFiles();

  // target must be one of the targets given at construction.
  void Write(const std::filesystem::path& target, std::span<const std::byte> bytes);
  void Write(const std::filesystem::path& target, std::string_view text);
  void Commit();

 private:
  static std::filesystem::path Staged(const std::filesystem::path& target);

  std::vector<std::filesystem::path> targets_;
  std::vector<std::filesystem::path> written_;
  bool committed_ = false;
};

}  // namespace birlo::formwriter
