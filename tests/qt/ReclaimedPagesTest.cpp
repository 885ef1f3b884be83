// Giving back the pages of bytes already read never changes the bytes: not those of a file
// mapping, whose pages come back from the file, and not those of ordinary memory, which a
// discarding advice would have zeroed.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <span>
#include <vector>

#include "ReclaimedPages.h"

namespace birlo::testing {
namespace {

constexpr std::size_t kSize = 64 * 4096 + 123;

std::vector<std::byte> Pattern() {
  std::vector<std::byte> bytes(kSize);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::byte>(i * 7 + i / 4096);
  return bytes;
}

// A part that starts and ends inside pages, so the pages at its ends hold bytes outside it.
std::span<const std::byte> UnalignedPart(std::span<const std::byte> bytes) {
  return bytes.subspan(1000, bytes.size() - 3000);
}

TEST(ReclaimedPages, OrdinaryMemoryKeepsItsBytes) {
  const std::vector<std::byte> expected = Pattern();
  const std::vector<std::byte> bytes = expected;
  runtime::qt::ReclaimWholePages(UnalignedPart(bytes));
  EXPECT_EQ(bytes, expected);
}

TEST(ReclaimedPages, AMappedFileKeepsItsBytes) {
  const std::vector<std::byte> expected = Pattern();
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite(expected.data(), 1, expected.size(), file), expected.size());
  ASSERT_EQ(std::fflush(file), 0);
  void* mapped = mmap(nullptr, kSize, PROT_READ, MAP_PRIVATE, fileno(file), 0);
  ASSERT_NE(mapped, MAP_FAILED);
  const std::span bytes(static_cast<const std::byte*>(mapped), kSize);

  runtime::qt::ReclaimWholePages(UnalignedPart(bytes));

  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected.begin()));
  munmap(mapped, kSize);
  std::fclose(file);
}

}  // namespace
}  // namespace birlo::testing
