#pragma once
// What the writer asks of a path before it opens it: what kind of file stands there, and whether
// two paths, however spelt, name one file.

#include <filesystem>
#include <string>

namespace birlo::formwriter {

// The kind of a file that is not a regular one, as messages name it, e.g. "a FIFO".
std::string KindName(std::filesystem::file_type type);

// True when both paths name one existing file (the same device and inode, through links and
// other spellings), or the same folder entry where that does not exist yet.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace birlo::formwriter
