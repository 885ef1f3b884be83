#pragma once
// Every operation on a control returns a 32-bit status; a status with its highest bit set fails.

#include <cstdint>

namespace birlo::runtime {

using Status = std::int32_t;

inline constexpr Status kOk = 0;
inline constexpr Status kFailed = static_cast<Status>(0x80004005u);
inline constexpr Status kNoSuchMember = static_cast<Status>(0x80020003u);
inline constexpr Status kTypeMismatch = static_cast<Status>(0x80020005u);
inline constexpr Status kNoObject = static_cast<Status>(0x800a005bu);

constexpr bool Failed(Status status) {
  return status < 0;
}

// Truth values as handlers hold and pass them.
using TruthValue = std::int16_t;
inline constexpr TruthValue kTrue = -1;
inline constexpr TruthValue kFalse = 0;

}  // namespace birlo::runtime
