/*
 * Both operations ask the operation observer first and return its failing status untouched; the
 * box's Ref keeps its one picture counted, and reassigning it retains the new picture before
 * releasing the old, so setting the same picture again never drops its count to zero.
 */
#include "objects/PictureBox.h"

#include "services/OperationObserver.h"

namespace birlo::runtime {

Status PictureBox::GetPicture(ObjectTemporary& result) {
  if (const Status injected =
          Observe([&] { return Operation{.kind = OperationKind::GetPicture, .target = this}; });
      Failed(injected)) {
    return injected;
  }
  // This added reference is the new one the temporary is handed.
  picture_->AddRef();
  result.Take(picture_.get());
  return kOk;
}

Status PictureBox::SetPicture(RuntimeObject* picture) {
  if (const Status injected = Observe([&] {
        return Operation{.kind = OperationKind::SetPicture, .target = this, .argument = picture};
      });
      Failed(injected)) {
    return injected;
  }
  // These rejections come only after the observer passes the operation, and leave the held picture
  // as it was.
  if (picture == nullptr) return kNoObject;
  if (picture->Kind() != ObjectKind::Picture) return kTypeMismatch;
  picture_ = Ref<Picture>::Retain(static_cast<Picture*>(picture));
  if (View() != nullptr) View()->PictureChanged();
  return kOk;
}

}  // namespace birlo::runtime
