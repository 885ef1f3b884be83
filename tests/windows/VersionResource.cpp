/*
 * Parses a VS_VERSIONINFO tree recursively. Each node has a six-byte header, a zero-ended UTF-16
 * key, padding to four bytes, a value, more padding, and then child nodes up to the node's own
 * end. Every child is bounded by its parent's end, and the Text and Word accessors decode the
 * stored value afterwards.
 */
#include "VersionResource.h"

namespace birlo::windows_tests {
namespace {

constexpr std::size_t kNodeHeaderSize = 6;  // wLength, wValueLength, wType

std::size_t Align4(std::size_t offset) {
  // Rounds up to a multiple of 4: 6 becomes 8, 8 stays 8, and 9 becomes 12.
  return (offset + 3) & ~std::size_t{3};
}

// Offsets count from the resource's first byte, where alignment is measured from.
VersionNode ReadNode(const FileBytes& bytes, std::size_t start, std::size_t limit) {
  const std::size_t length = bytes.U16(start, "wLength");
  // Each node must be at least its header and must end inside the node that holds it.
  if (length < kNodeHeaderSize || start + length > limit) {
    throw bytes.Error(
        "wLength", start,
        "is " + std::to_string(length) + ": the node must end by byte " + std::to_string(limit));
  }
  const std::size_t end = start + length;
  const std::size_t valueLength = bytes.U16(start + 2, "wValueLength");
  const std::uint16_t type = bytes.U16(start + 4, "wType");
  if (type > 1) throw bytes.Error("wType", start + 4, "is neither 0 (binary) nor 1 (text)");

  VersionNode node;
  node.isText = type == 1;
  std::size_t at = start + kNodeHeaderSize;
  for (;; at += 2) {
    // The key, together with its terminating zero, must fit inside the node.
    if (at + 2 > end) throw bytes.Error("szKey", start + kNodeHeaderSize, "runs past its node");
    const std::uint16_t unit = bytes.U16(at, "szKey");
    if (unit == 0) break;
    node.key.push_back(static_cast<char16_t>(unit));
  }
  // Steps past the zero unit, then over the padding.
  at = Align4(at + 2);
  // A text value's wValueLength counts UTF-16 units, so 5 units take 10 bytes.
  const std::size_t valueBytes = node.isText ? valueLength * 2 : valueLength;
  if (valueBytes > 0) {
    if (at + valueBytes > end) throw bytes.Error("the value", at, "runs past its node");
    const auto value = bytes.Bytes(at, valueBytes, "the value");
    node.value.assign(value.begin(), value.end());
    at = Align4(at + valueBytes);
  }
  while (at < end) {
    VersionNode child = ReadNode(bytes, at, end);
    // ReadNode has already checked that the child's length is at least 6, so each pass moves
    // forward and the loop ends.
    at = Align4(at + bytes.U16(at, "wLength"));
    node.children.push_back(std::move(child));
  }
  return node;
}

}  // namespace

std::u16string VersionNode::Text() const {
  std::u16string text;
  // Units are little-endian byte pairs; a trailing odd byte is ignored, and the text stops at the
  // first zero unit.
  for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
    const auto unit = static_cast<char16_t>(std::to_integer<unsigned>(value[i]) |
                                            std::to_integer<unsigned>(value[i + 1]) << 8);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

std::uint32_t VersionNode::Word32(std::size_t index) const {
  const FileBytes bytes("a version value", value);
  // Word index 2 starts at byte 8 of the value.
  return bytes.U32(index * 4, "a 32-bit word");
}

std::uint16_t VersionNode::Word16(std::size_t index) const {
  const FileBytes bytes("a version value", value);
  return bytes.U16(index * 2, "a 16-bit word");
}

VersionNode ReadVersionResource(std::span<const std::byte> resource) {
  const FileBytes bytes("the version resource", {resource.begin(), resource.end()});
  return ReadNode(bytes, 0, bytes.Size());
}

}  // namespace birlo::windows_tests
