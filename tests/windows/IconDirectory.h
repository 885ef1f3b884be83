#pragma once
// The two forms of an icon directory: an icon file's, whose entries point at their images by
// offset, and a resource icon group's, whose entries name their images by resource id.

#include <cstdint>
#include <span>
#include <vector>

#include "FileBytes.h"

namespace birlo::windows_tests {

struct IconEntry {
  std::uint8_t width = 0;  // 0 for 256
  std::uint8_t height = 0;
  std::uint8_t colourCount = 0;  // 0 for 256 or more
  std::uint16_t planes = 0;
  std::uint16_t bitsPerPixel = 0;
  std::uint32_t bytes = 0;
};

struct FileIconImage {
  IconEntry entry;
  std::span<const std::byte> image;  // within the file's bytes
};

struct GroupIconEntry {
  IconEntry entry;
  std::uint16_t id = 0;
};

// The images of an icon file, in directory order.
std::vector<FileIconImage> ReadIconFile(const FileBytes& file);

// The entries of an icon group resource, in directory order.
std::vector<GroupIconEntry> ReadIconGroup(const FileBytes& group);

}  // namespace birlo::windows_tests
