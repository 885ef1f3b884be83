/*
 * The release that brings the count, which starts at 1 for the creator, to zero deletes the
 * object.
 */
#include "objects/RuntimeObject.h"

namespace birlo::runtime {

std::uint32_t RuntimeObject::Release() {
  const std::uint32_t left = --references_;
  if (left == 0) delete this;
  return left;
}

Status RuntimeObject::GetProperty(MemberId, Variant&) {
  return kNoSuchMember;
}

}  // namespace birlo::runtime
