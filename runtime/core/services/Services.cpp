/*
 * Carries out the helpers a handler calls around control operations: keeping returned references
 * in temporaries, releasing lists of temporaries, turning a failing control status into a thrown
 * RunTimeError, late-bound property reads and conversion to a 32-bit integer. Each reports itself
 * to the operation observer first; only LateBoundGet and ConvertToInt32 act on its verdict,
 * raising it as a run-time error.
 */
#include "services/Services.h"

#include <algorithm>

#include "services/OperationObserver.h"
#include "services/RunTimeError.h"

namespace birlo::runtime {

RuntimeObject* KeepReference(ObjectTemporary& temporary, RuntimeObject* reference) {
  Observe([&] { return Operation{.kind = OperationKind::KeepReference, .target = reference}; });
  temporary.Take(reference);
  // Returns the same pointer so the call can sit inside an expression while the temporary owns the
  // reference.
  return reference;
}

void ReleaseObjectList(std::span<ObjectTemporary* const> temporaries) {
  Observe([&] {
    Operation operation{.kind = OperationKind::ReleaseObjects, .count = temporaries.size()};
    // The observer sees at most four entries, the size of Operation::objects, while count gives
    // the full length; every entry is still released below.
    std::ranges::transform(
        temporaries.first(std::min(temporaries.size(), operation.objects.size())),
        operation.objects.begin(),
        [](const ObjectTemporary* temporary) { return temporary->Get(); });
    return operation;
  });
  for (ObjectTemporary* temporary : temporaries) temporary->Release();
}

void ReleaseVariantList(std::span<VariantTemporary* const> temporaries) {
  Observe([&] {
    Operation operation{.kind = OperationKind::ReleaseVariants, .count = temporaries.size()};
    std::ranges::transform(
        temporaries.first(std::min(temporaries.size(), operation.variants.size())),
        operation.variants.begin(), [](const VariantTemporary* temporary) { return *temporary; });
    return operation;
  });
  for (VariantTemporary* temporary : temporaries) *temporary = Variant{};
}

void ReleaseObject(ObjectTemporary& temporary) {
  Observe(
      [&] { return Operation{.kind = OperationKind::ReleaseObject, .target = temporary.Get()}; });
  temporary.Release();
}

void RaiseStatusError(Status status, const Control& control, ControlKind interface,
                      ControlMethod method) {
  Observe([&] {
    return Operation{.kind = OperationKind::RaiseStatusError,
                     .target = &control,
                     .number = status,
                     .interface = interface,
                     .method = method};
  });
  throw RunTimeError(status, control.Name(), interface, method);
}

Variant& LateBoundGet(VariantTemporary& result, RuntimeObject* object, MemberId member,
                      int argumentCount) {
  Status status = Observe([&] {
    return Operation{.kind = OperationKind::LateBoundGet, .target = object, .number = member};
  });
  // A failing observer verdict is raised as it is; otherwise a null object gives kNoObject and any
  // arguments give kNoSuchMember before the object itself is asked.
  if (!Failed(status)) {
    if (object == nullptr) {
      status = kNoObject;
    } else if (argumentCount != 0) {
      status = kNoSuchMember;
    } else {
      status = object->GetProperty(member, result);
    }
  }
  if (Failed(status)) {
    throw RunTimeError(status, "reading property " + std::to_string(member) + " late-bound");
  }
  return result;
}

std::int32_t ConvertToInt32(const Variant& value) {
  const Status injected = Observe(
      [&] { return Operation{.kind = OperationKind::ConvertToInt32, .number = value.int32}; });
  if (Failed(injected)) throw RunTimeError(injected, "converting a value to a 32-bit integer");
  // Empty converts to 0 and Int32 to its value; any other type leaves the switch and raises a type
  // mismatch.
  switch (value.type) {
    case VariantType::Empty:
      return 0;
    case VariantType::Int32:
      return value.int32;
  }
  throw RunTimeError(kTypeMismatch, "converting a value to a 32-bit integer");
}

}  // namespace birlo::runtime
