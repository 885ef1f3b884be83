#pragma once
// A picture object: made once from a stored picture, counted, shared by the boxes that show it,
// and known by a 32-bit handle that no other live picture shares.

#include <cstdint>
#include <memory>

#include "definition/WindowDefinition.h"
#include "objects/Ref.h"
#include "objects/RuntimeObject.h"

namespace birlo::runtime {

// What a backend makes of a picture to draw it; made on first use and kept with the picture.
class NativeImage {
 public:
  virtual ~NativeImage() = default;
};

class Picture final : public RuntimeObject {
 public:
  // A new picture object over the stored bytes, which must outlive it.
  static Ref<Picture> Load(definition::PictureBytes bytes);

  static bool IsLiveHandle(std::uint32_t handle);

  std::uint32_t Handle() const { return handle_; }
  definition::PictureBytes Bytes() const { return bytes_; }

  NativeImage* Native() const { return native_.get(); }
  void SetNative(std::unique_ptr<NativeImage> native) { native_ = std::move(native); }

  ObjectKind Kind() const override { return ObjectKind::Picture; }
  Status GetProperty(MemberId member, Variant& result) override;

 private:
  Picture(std::uint32_t handle, definition::PictureBytes bytes);
  ~Picture() override;

  std::uint32_t handle_;
  definition::PictureBytes bytes_;
  std::unique_ptr<NativeImage> native_;
};

}  // namespace birlo::runtime
