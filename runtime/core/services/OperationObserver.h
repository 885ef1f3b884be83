#pragma once
// A hook through which every operation that handlers make on the runtime can be watched and any
// fallible one made to fail. The program installs none; the test runtime records with it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "objects/ControlKind.h"
#include "objects/RuntimeObject.h"
#include "services/ControlMethods.h"
#include "services/Status.h"
#include "services/Variant.h"

namespace birlo::runtime {

enum class OperationKind : std::uint8_t {
  RegisterFrame,
  UnregisterFrame,
  WindowAddReference,
  WindowRelease,
  Accessor,
  GetPicture,
  SetPicture,
  SetCaption,
  SetEnabled,
  RaiseStatusError,
  KeepReference,
  ReleaseObjects,
  ReleaseVariants,
  ReleaseObject,
  LateBoundGet,
  ConvertToInt32,
  ExceptionHandler,
};

struct Operation {
  OperationKind kind;
  const RuntimeObject* target = nullptr;             // the window, control or picture operated on
  const RuntimeObject* argument = nullptr;           // the picture given to set picture
  std::int32_t number = 0;                           // control id, flag, status, member id or value
  std::u16string_view text;                          // the caption given to set caption
  std::string_view procedure;                        // the handler, for frame operations
  ControlKind interface = ControlKind::PictureBox;   // for a status error: whose interface
  ControlMethod method = ControlMethod::GetPicture;  // for a status error
  std::array<const RuntimeObject*, 4> objects{};     // a release list, empty temporaries as null
  std::array<Variant, 2> variants{};
  std::size_t count = 0;  // entries used in objects or variants
};

class OperationObserver {
 public:
  // Sees the operation before it takes effect. A failing status makes a fallible operation fail
  // with it: a control operation returns it, a late-bound get or conversion raises it.
  virtual Status Before(const Operation& operation) = 0;

 protected:
  ~OperationObserver() = default;
};

void SetOperationObserver(OperationObserver* observer);

namespace detail {
extern OperationObserver* currentObserver;
}

// Reports the operation to the observer, if one is installed, and returns its verdict.
template <class MakeOperation>
Status Observe(MakeOperation&& makeOperation) {
  if (detail::currentObserver == nullptr) return kOk;
  return detail::currentObserver->Before(makeOperation());
}

}  // namespace birlo::runtime
