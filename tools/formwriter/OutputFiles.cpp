/*
 * Stages several output files so that they are replaced together. The constructor refuses targets
 * that are folders, that are other non-regular files, or that name the same file as an earlier
 * target. Write puts each target's bytes into a fresh temporary file beside it. Commit renames
 * each temporary onto its target in the order written, and the destructor deletes the temporaries
 * unless Commit finished. RefuseInput throws when any target is the same file as a given input.
 */
#include "OutputFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "FileKinds.h"
#include "InputError.h"

namespace birlo::formwriter {
namespace {

void CheckTarget(const OutputTarget& target) {
  // Errors are ignored here. A missing path yields a status that exists() reports as absent, so a
  // target that does not exist yet passes.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(target.file, error);
  if (status.type() == std::filesystem::file_type::directory) {
    throw InputError::InFile(target.file, target.option + " names a folder, not a file to write");
  }
  if (std::filesystem::exists(status) && status.type() != std::filesystem::file_type::regular) {
    throw InputError::InFile(target.file, target.option + " names " + KindName(status.type()) +
                                              ", not a regular file it may replace");
  }
}

// A new file of a name that no other file has, beside the target, so that it can be renamed onto
// the target; created exclusively, so that it never stands for something already there.
std::FILE* CreateBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
  constexpr int kAttempts = 16;
  std::random_device random;
  // Each attempt appends a random 64-bit number as 16 hex digits; for example, out.bin becomes
  // out.bin.<16 hex digits>.tmp.
  std::uniform_int_distribution<unsigned long long> numbers;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", numbers(random));
    temporary = target;
    temporary += suffix;
    // The "wbx" mode creates the file exclusively, so fopen fails when anything, even a dangling
    // link, already stands at that name.
    if (std::FILE* file = std::fopen(temporary.string().c_str(), "wbx")) return file;
    const int reason = errno;
    std::error_code ignored;
    // Only a name clash is retried. When nothing stands at the name, the failure has another
    // cause, and the saved errno is reported.
    if (!std::filesystem::exists(std::filesystem::symlink_status(temporary, ignored))) {
      throw InputError::InFile(target, std::string("cannot be written: ") + std::strerror(reason));
    }
  }
  // Reached after 16 consecutive name clashes.
  throw InputError::InFile(target, "cannot be written: no free temporary name beside it");
}

}  // namespace

OutputFiles::OutputFiles(std::vector<OutputTarget> targets) : targets_(std::move(targets)) {
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    CheckTarget(targets_[i]);
    // Comparing each target with every earlier one refuses two options that name one file through
    // links or different spellings before anything is written.
    for (std::size_t earlier = 0; earlier < i; ++earlier) {
      if (SameFile(targets_[i].file, targets_[earlier].file)) {
        throw InputError::InFile(targets_[i].file, targets_[i].option + " names the same file as " +
                                                       targets_[earlier].option + " (" +
                                                       targets_[earlier].file.string() + ")");
      }
    }
  }
}

OutputFiles::~OutputFiles() {
  // After a full Commit the temporaries have become the targets. Otherwise each one is removed and
  // removal errors are ignored.
  if (committed_) return;
  std::error_code ignored;
  for (const Staged& staged : staged_) std::filesystem::remove(staged.temporary, ignored);
}

void OutputFiles::RefuseInput(const std::filesystem::path& input, const std::string& what) const {
  for (const OutputTarget& target : targets_) {
    if (SameFile(target.file, input)) {
      throw InputError::InFile(target.file,
                               target.option + " names " + what + " (" + input.string() +
                                   "), which this run reads: an input is never overwritten");
    }
  }
}

void OutputFiles::Write(const std::filesystem::path& target, std::span<const std::byte> bytes) {
  std::filesystem::path temporary;
  std::FILE* file = CreateBeside(target, temporary);
  // The temporary is recorded before writing, so the destructor removes it even when the write
  // below fails.
  staged_.push_back({target, temporary});
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // errno is saved before fclose can change it. The fwrite error is reported if there was one,
  // otherwise the fclose error.
  const int reason = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    throw InputError::InFile(
        target, "cannot be written: " + std::string(std::strerror(written ? errno : reason)));
  }
}

void OutputFiles::Write(const std::filesystem::path& target, std::string_view text) {
  // The text's bytes are written exactly as they are, with no terminator added.
  Write(target, std::as_bytes(std::span(text.data(), text.size())));
}

// A rename within one folder fails only when the folder changes under the writer; should one fail
// all the same, the targets renamed before it keep their new contents.
void OutputFiles::Commit() {
  for (const Staged& staged : staged_) {
    std::error_code error;
    std::filesystem::rename(staged.temporary, staged.target, error);
    if (error)
      throw InputError::InFile(staged.target, "cannot be put in place: " + error.message());
  }
  // This is set only after every rename succeeded, so a throw above leaves the remaining
  // temporaries to the destructor.
  committed_ = true;
}

}  // namespace birlo::formwriter
