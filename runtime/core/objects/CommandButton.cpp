/*
 * Each setter asks the operation observer first and returns any failing status it gives without
 * changing anything; otherwise it stores the value, then notifies the attached view.
 */
#include "objects/CommandButton.h"

#include "services/OperationObserver.h"

namespace birlo::runtime {

Status CommandButton::SetCaption(std::u16string_view caption) {
  if (const Status injected = Observe([&] {
        return Operation{.kind = OperationKind::SetCaption, .target = this, .text = caption};
      });
      Failed(injected)) {
    return injected;
  }
  caption_.assign(caption);
  if (View() != nullptr) View()->CaptionChanged();
  return kOk;
}

Status CommandButton::SetEnabled(TruthValue enabled) {
  if (const Status injected = Observe([&] {
        return Operation{.kind = OperationKind::SetEnabled, .target = this, .number = enabled};
      });
      Failed(injected)) {
    return injected;
  }
  // Any non-zero flag, such as -1, stores true.
  enabled_ = enabled != kFalse;
  if (View() != nullptr) View()->EnabledChanged();
  return kOk;
}

}  // namespace birlo::runtime
