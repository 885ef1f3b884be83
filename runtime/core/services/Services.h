#pragma once
// The runtime's services that handlers call between control operations: keeping and releasing
// references and variants, raising the error of a failed control operation, and the late-bound
// read of a default property.

#include <cstdint>
#include <span>

#include "objects/Control.h"
#include "services/ControlMethods.h"
#include "services/Temporaries.h"

namespace birlo::runtime {

// The temporary takes the reference over, with no new count; the reference is handed back.
RuntimeObject* KeepReference(ObjectTemporary& temporary, RuntimeObject* reference);

template <class Kind>
Kind& Keep(ObjectTemporary& temporary, Kind* reference) {
  return *static_cast<Kind*>(KeepReference(temporary, reference));
}

// Releases each temporary that is not empty, in the order given, and empties it.
void ReleaseObjectList(std::span<ObjectTemporary* const> temporaries);

template <class... Temporaries>
void ReleaseObjects(Temporaries&... temporaries) {
  ObjectTemporary* const list[] = {&temporaries...};
  ReleaseObjectList(list);
}

// Clears each variant, releasing what it holds, and leaves it empty.
void ReleaseVariantList(std::span<VariantTemporary* const> temporaries);

template <class... Temporaries>
void ReleaseVariants(Temporaries&... temporaries) {
  VariantTemporary* const list[] = {&temporaries...};
  ReleaseVariantList(list);
}

// Releases the one reference the temporary holds and empties it.
void ReleaseObject(ObjectTemporary& temporary);

// Raises the run-time error for a control operation that returned the failing status, naming the
// control, the interface of its kind and the operation; never returns.
[[noreturn]] void RaiseStatusError(Status status, const Control& control, ControlKind interface,
                                   ControlMethod method);

// Reads a property of the object late-bound into the variant temporary and hands the variant
// back; raises a run-time error when the read fails.
Variant& LateBoundGet(VariantTemporary& result, RuntimeObject* object, MemberId member,
                      int argumentCount);

// Raises a run-time error when the value cannot be converted.
std::int32_t ConvertToInt32(const Variant& value);

}  // namespace birlo::runtime
