#pragma once
// A handler's temporaries. An object temporary holds at most one counted reference; every
// release empties it, so a clean-up block can release them all wherever a statement stopped.

#include "objects/RuntimeObject.h"
#include "services/Variant.h"

namespace birlo::runtime {

class ObjectTemporary {
 public:
  ObjectTemporary() = default;
  ObjectTemporary(const ObjectTemporary&) = delete;
  ObjectTemporary& operator=(const ObjectTemporary&) = delete;

  RuntimeObject* Get() const { return held_; }

  // Takes the reference over without a new count.
  void Take(RuntimeObject* reference) { held_ = reference; }

  // Releases what it holds, if anything, and is empty afterwards.
  void Release() {
    RuntimeObject* held = held_;
    held_ = nullptr;
    if (held != nullptr) held->Release();
  }

 private:
  RuntimeObject* held_ = nullptr;
};

using VariantTemporary = Variant;

}  // namespace birlo::runtime
