#pragma once
// The base of every counted object the runtime hands to handlers: the window, its controls and
// picture objects. An object ends when its last reference is released.

#include <cstdint>

#include "services/Status.h"
#include "services/Variant.h"

namespace birlo::runtime {

using MemberId = std::int32_t;
inline constexpr MemberId kDefaultMember = 0;

// What an object is; a control tells its own kind (Control::KindOfControl).
enum class ObjectKind : std::uint8_t { Window, Control, Picture };

class RuntimeObject {
 public:
  RuntimeObject(const RuntimeObject&) = delete;
  RuntimeObject& operator=(const RuntimeObject&) = delete;

  std::uint32_t AddRef() { return ++references_; }
  std::uint32_t Release();
  std::uint32_t ReferenceCount() const { return references_; }

  virtual ObjectKind Kind() const = 0;

  // A late-bound property read; objects without the member report kNoSuchMember.
  virtual Status GetProperty(MemberId member, Variant& result);

 protected:
  RuntimeObject() = default;
  virtual ~RuntimeObject() = default;

 private:
  std::uint32_t references_ = 1;  // the creator's
};

}  // namespace birlo::runtime
