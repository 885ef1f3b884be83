/*
 * Pictures take handles from one process-wide table made on first use: Load allocates a handle and
 * adopts the new object's first reference, and the destructor frees it, so IsLiveHandle holds only
 * while some picture has that handle, which the default member reads back.
 */
#include "objects/Picture.h"

#include <unordered_set>

namespace birlo::runtime {
namespace {

// Handles are unique among live pictures; a freed handle may come back only once no live picture
// holds it.
class HandleTable {
 public:
  std::uint32_t Allocate() {
    while (next_ == 0 || live_.contains(next_)) ++next_;
    live_.insert(next_);
    return next_++;
  }
  void Free(std::uint32_t handle) { live_.erase(handle); }
  bool IsLive(std::uint32_t handle) const { return live_.contains(handle); }

 private:
  std::unordered_set<std::uint32_t> live_;
  std::uint32_t next_ = 0x20000001;
};

HandleTable& Handles() {
  static HandleTable table;
  return table;
}

}  // namespace

Ref<Picture> Picture::Load(definition::PictureBytes bytes) {
  return Ref<Picture>::Adopt(new Picture(Handles().Allocate(), bytes));
}

bool Picture::IsLiveHandle(std::uint32_t handle) {
  return Handles().IsLive(handle);
}

Picture::Picture(std::uint32_t handle, definition::PictureBytes bytes)
    : handle_(handle), bytes_(bytes) {}

Picture::~Picture() {
  Handles().Free(handle_);
}

Status Picture::GetProperty(MemberId member, Variant& result) {
  if (member != kDefaultMember) return kNoSuchMember;
  result = Variant{VariantType::Int32, static_cast<std::int32_t>(handle_)};
  return kOk;
}

}  // namespace birlo::runtime
