#pragma once
// The picture files that a window's entries name, each read once and checked field by field
// against the bitmap layout and the window's picture format before its bytes are stored. A file's
// size is checked against its headers and the window's format before the rest of it is read.

#include <cstddef>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "InputError.h"
#include "WindowSource.h"

namespace birlo::formwriter {

class PictureFiles {
 public:
  PictureFiles(std::filesystem::path folder, PictureFormat format)
      : folder_(std::move(folder)), format_(format) {}

  // The file's bytes. A file that cannot be read fails at `where`, the entry that names it; a
  // file whose headers are wrong fails at the byte offset of the wrong field.
  std::span<const std::byte> Get(const std::string& name, const Location& where);

  // Every file read so far.
  std::vector<std::filesystem::path> Paths() const;

 private:
  std::filesystem::path folder_;
  PictureFormat format_;
  std::map<std::string, std::vector<std::byte>> files_;
};

}  // namespace birlo::formwriter
