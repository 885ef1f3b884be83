/*
 * Names file types for messages and decides whether two paths name the same file. When filesystem
 * identity cannot be checked, it falls back to comparing the paths after normalisation.
 */
#include "FileKinds.h"

namespace birlo::formwriter {
namespace {

std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code error;
  // Links are resolved in the part of the path that exists. If even that fails, the absolute,
  // lexically normal spelling is used instead.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  if (error) return std::filesystem::absolute(path, error).lexically_normal();
  return resolved;
}

}  // namespace

std::string KindName(std::filesystem::file_type type) {
  using std::filesystem::file_type;
  switch (type) {
    case file_type::regular:
      return "a regular file";
    case file_type::directory:
      return "a folder";
    case file_type::fifo:
      return "a FIFO";
    case file_type::character:
      return "a character device";
    case file_type::block:
      return "a block device";
    case file_type::socket:
      return "a socket";
    default:
      return "no regular file";
  }
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  // equivalent returns false with an error when either path is missing, so outputs not yet written
  // are compared by their resolved spelling.
  if (std::filesystem::equivalent(a, b, error)) return true;
  return Resolved(a) == Resolved(b);
}

}  // namespace birlo::formwriter
