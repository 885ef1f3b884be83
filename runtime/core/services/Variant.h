#pragma once
// A variant value, as a late-bound property read yields it. Birlo's handlers only ever read
// picture handles, so a 32-bit integer is the one type besides empty.

#include <cstdint>

namespace birlo::runtime {

enum class VariantType : std::uint16_t { Empty, Int32 };

struct Variant {
  VariantType type = VariantType::Empty;
  std::int32_t int32 = 0;

  friend bool operator==(const Variant&, const Variant&) = default;
};

}  // namespace birlo::runtime
