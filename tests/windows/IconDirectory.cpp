/*
 * Parses the two forms of icon directory held in FileBytes. Both share a six-byte header, checked
 * by ReadHeader, and twelve leading entry bytes, read by ReadEntry. After those bytes, the file
 * form adds an image offset and the group form adds a resource id. Every read is bounds-checked,
 * so a short or damaged directory throws FormatError.
 */
#include "IconDirectory.h"

#include <string>

namespace birlo::windows_tests {
namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kFileEntrySize = 16;
constexpr std::size_t kGroupEntrySize = 14;
constexpr std::uint16_t kIconType = 1;

std::uint16_t ReadHeader(const FileBytes& bytes) {
  if (bytes.U16(0, "idReserved") != 0) throw bytes.Error("idReserved", 0, "is not 0");
  if (bytes.U16(2, "idType") != kIconType) throw bytes.Error("idType", 2, "is not 1 (icon)");
  return bytes.U16(4, "idCount");
}

// The fields that both forms of entry share, in the same places.
IconEntry ReadEntry(const FileBytes& bytes, std::size_t at) {
  // The byte at at+3, between the colour count and the planes, is not read.
  return {bytes.U8(at, "bWidth"),          bytes.U8(at + 1, "bHeight"),
          bytes.U8(at + 2, "bColorCount"), bytes.U16(at + 4, "wPlanes"),
          bytes.U16(at + 6, "wBitCount"),  bytes.U32(at + 8, "dwBytesInRes")};
}

}  // namespace

std::vector<FileIconImage> ReadIconFile(const FileBytes& file) {
  const std::uint16_t count = ReadHeader(file);
  std::vector<FileIconImage> images;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kHeaderSize + i * kFileEntrySize;
    const IconEntry entry = ReadEntry(file, at);
    const std::uint32_t offset = file.U32(at + 12, "dwImageOffset");
    // The span points into file's bytes, so file must outlive the returned images.
    images.push_back({entry, file.Bytes(offset, entry.bytes, "image " + std::to_string(i))});
  }
  return images;
}

std::vector<GroupIconEntry> ReadIconGroup(const FileBytes& group) {
  const std::uint16_t count = ReadHeader(group);
  // Need runs before the size comparison so that a short group is reported as having cut-off
  // entries. With a count of 2, the group must hold exactly 6 + 2 * 14 = 34 bytes, so trailing
  // bytes are refused too.
  group.Need(kHeaderSize, count * kGroupEntrySize, "the group's entries");
  if (group.Size() != kHeaderSize + count * kGroupEntrySize) {
    throw group.Error("the group", 0,
                      "holds " + std::to_string(group.Size()) + " bytes, not the " +
                          std::to_string(kHeaderSize + count * kGroupEntrySize) +
                          " its count gives");
  }
  std::vector<GroupIconEntry> entries;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kHeaderSize + i * kGroupEntrySize;
    entries.push_back({ReadEntry(group, at), group.U16(at + 12, "nID")});
  }
  return entries;
}

}  // namespace birlo::windows_tests
