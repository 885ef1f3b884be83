/*
 * Holds the one observer Observe consults; null, its start value, lets every operation pass.
 */
#include "services/OperationObserver.h"

namespace birlo::runtime {

namespace detail {
OperationObserver* currentObserver = nullptr;
}

void SetOperationObserver(OperationObserver* observer) {
  detail::currentObserver = observer;
}

}  // namespace birlo::runtime
