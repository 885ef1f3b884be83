#include "ReclaimedPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace birlo::runtime::qt {

void ReclaimWholePages(std::span<const std::byte> bytes) {
#ifdef MADV_PAGEOUT
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t end = (begin + bytes.size()) / page * page;
  if (first >= end) return;
  // Only advice: where the system cannot reclaim the pages, they simply stay.
  madvise(reinterpret_cast<void*>(first), end - first, MADV_PAGEOUT);
#else
  static_cast<void>(bytes);
#endif
}

}  // namespace birlo::runtime::qt
