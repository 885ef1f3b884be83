#include "OutputFiles.h"

#include <fstream>

#include "InputError.h"

namespace birlo::formwriter {

OutputFiles::~OutputFiles() {
  if (committed_) return;
  std::error_code ignored;
  for (const std::filesystem::path& target : targets_) {
    std::filesystem::remove(Staged(target), ignored);
    std::filesystem::remove(target, ignored);
  }
}

std::filesystem::path OutputFiles::Staged(const std::filesystem::path& target) {
  std::filesystem::path staged = target;
  return staged += ".partial";
}

void OutputFiles::Write(const std::filesystem::path& target, std::span<const std::byte> bytes) {
  std::ofstream out(Staged(target), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw InputError::InFile(target, "cannot be written");
  written_.push_back(target);
}

void OutputFiles::Write(const std::filesystem::path& target, std::string_view text) {
  Write(target, std::as_bytes(std::span(text.data(), text.size())));
}

void OutputFiles::Commit() {
  for (const std::filesystem::path& target : written_) {
    std::error_code error;
    std::filesystem::rename(Staged(target), target, error);
    if (error) throw InputError::InFile(target, "cannot be put in place: " + error.message());
  }
  committed_ = true;
}

}  // namespace birlo::formwriter
