#pragma once
// Reads a version resource (the VS_VERSIONINFO tree) from its bytes: each node's key, its value
// and its children, with every length checked against the node that holds it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FileBytes.h"

namespace birlo::windows_tests {

struct VersionNode {
  std::u16string key;
  bool isText = false;
  std::vector<std::byte> value;  // for text, UTF-16 units with the terminating zero
  std::vector<VersionNode> children;

  // The value as text, without its terminating zero.
  std::u16string Text() const;
  // The value as 32-bit words, or 16-bit words.
  std::uint32_t Word32(std::size_t index) const;
  std::uint16_t Word16(std::size_t index) const;
};

VersionNode ReadVersionResource(std::span<const std::byte> resource);

}  // namespace birlo::windows_tests
