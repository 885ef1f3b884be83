#pragma once
// An owned counted reference to a runtime object, whose count lives in the object itself. The
// handle releases its reference when it goes, so no path out of a scope can leak one. Whether a
// handle takes over a reference already counted or adds its own is said where it is made.

#include <concepts>
#include <cstddef>
#include <utility>

namespace birlo::runtime {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}

  // Takes over a reference the caller already holds, such as a new object's first one.
  [[nodiscard]] static Ref Adopt(T* object) { return Ref(object); }

  // Adds a reference of its own to the object.
  [[nodiscard]] static Ref Retain(T* object) {
    if (object != nullptr) object->AddRef();
    return Ref(object);
  }

  Ref(const Ref& other) : Ref(Retain(other.object_)) {}
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  requires std::derived_from<U, T> Ref(Ref<U>&& other)
  noexcept : object_(std::move(other).Detach()) {}

  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  ~Ref() {
    if (object_ != nullptr) object_->Release();
  }

  T* get() const { return object_; }
  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // Hands the reference over to a holder outside any handle; the handle is empty afterwards.
  [[nodiscard]] T* Detach() && { return std::exchange(object_, nullptr); }

 private:
  explicit Ref(T* object) : object_(object) {}

  T* object_ = nullptr;
};

// A new object whose first reference the handle holds.
template <class T, class... Arguments>
Ref<T> MakeRef(Arguments&&... arguments) {
  return Ref<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}

}  // namespace birlo::runtime
