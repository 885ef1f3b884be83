#pragma once
// An input read only once it is known to be a regular file no larger than a bound, and never past
// the size it had then: a link to a device, a FIFO or a folder named by mistake fails at once
// instead of being read forever or into memory it cannot have.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "InputError.h"

namespace birlo::formwriter {

class InputFile {
 public:
  // Failures are told at `where`, after `context` (e.g. "cannot be read: "); what names the kind
  // of input whose bound maxSize is, e.g. "a source".
  InputFile(std::filesystem::path file, std::uintmax_t maxSize, const std::string& what,
            Location where, std::string context);

  std::uintmax_t size() const { return size_; }

  // The next count bytes; fails when the file ends sooner.
  std::vector<std::byte> Read(std::size_t count);
  // Fails unless the file ends where its size said, i.e. it did not grow while read.
  void ExpectEnd();

 private:
  [[noreturn]] void Fail(const std::string& reason) const { where_.Fail(context_ + reason); }

  std::filesystem::path file_;
  Location where_;
  std::string context_;
  std::uintmax_t size_ = 0;
  std::ifstream in_;
};

}  // namespace birlo::formwriter
