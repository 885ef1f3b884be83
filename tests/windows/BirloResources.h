#pragma once
// The resources that Birlo.exe carries: its icon's images and their group, and its version
// block, each numbered and in one language.

#include <windows.h>

#include <compare>
#include <vector>

namespace birlo::windows_tests {

// A resource's place in the tree: type, then name, then language, all numbered.
struct ResourceKey {
  WORD type = 0;
  WORD name = 0;
  WORD language = 0;
  auto operator<=>(const ResourceKey&) const = default;
};

inline constexpr WORD kIconImageType = 3;   // RT_ICON
inline constexpr WORD kIconGroupType = 14;  // RT_GROUP_ICON
inline constexpr WORD kVersionType = 16;    // RT_VERSION
inline constexpr WORD kIconGroupId = 1;
inline constexpr WORD kNeutral = 0;
inline constexpr WORD kEnglishUnitedStates = 0x0409;

// In the order of the resource tree.
inline const std::vector<ResourceKey> kBirloResources{
    {kIconImageType, 30001, kNeutral},       {kIconImageType, 30002, kNeutral},
    {kIconImageType, 30003, kNeutral},       {kIconGroupType, kIconGroupId, kNeutral},
    {kVersionType, 1, kEnglishUnitedStates},
};

}  // namespace birlo::windows_tests
