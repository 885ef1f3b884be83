// Birlo.exe copied with its window code field spoiled, as a damaged copy on disk would be: it
// refuses with a message naming the field and ends with exit code 2; it never jumps to an
// address made of stored bytes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "BirloSymbols.h"
#include "ExecutableFile.h"
#include "HostPath.h"
#include "ProgramCopy.h"
#include "StartupFailure.h"

namespace birlo::windows_tests {
namespace {

using ::testing::HasSubstr;

constexpr std::uint32_t kWindowCodeOffset = 48;

// Where the spoiled field leads, as a distance from the block's first byte.
class DamagedWindowCode : public testing::TestWithParam<std::int64_t> {};

TEST_P(DamagedWindowCode, IsRefusedAndNeverFollowed) {
  const ExecutableFile image(ReadHostFile(BIRLO_EXE_PATH));
  const std::size_t field =
      image.FileOffset(birlo_symbols::kProjectDescription - image.ImageBase() + kWindowCodeOffset,
                       "the window code field");
  const auto address = static_cast<std::uint32_t>(birlo_symbols::kDefinitionBlock + GetParam());
  std::array<std::byte, 4> stored{};
  for (std::size_t i = 0; i < stored.size(); ++i) stored[i] = std::byte(address >> (8 * i));

  const std::wstring damaged = PatchedCopy(field, stored, L"Birlo-damaged.exe");
  const StartupFailure failure = RunUntilStartupFailure(damaged);
  DeleteFileW(damaged.c_str());

  EXPECT_EQ(failure.exitCode, std::optional<DWORD>(2)) << failure.standardError;
  EXPECT_THAT(failure.standardError,
              HasSubstr("Birlo cannot start: window code address of the project description at "
                        "offset 48"));
}

INSTANTIATE_TEST_SUITE_P(IntoTheBlockAndFarAway, DamagedWindowCode,
                         testing::Values(8, 0x10000000, -0x40000));

}  // namespace
}  // namespace birlo::windows_tests
