#pragma once
// Copies of Birlo.exe, changed as a damaged file on disk would be, written into the temporary
// folder under a name of the caller's so that tests running at the same time keep apart.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace birlo::windows_tests {

// Writes the bytes as a program file of that name and returns its path.
std::wstring WriteProgramCopy(std::span<const std::byte> bytes, std::wstring_view name);

// A copy whose stored block has the byte at the offset changed (every bit flipped).
std::wstring DamagedCopy(std::size_t offsetInBlock, std::wstring_view name);

// A copy with the bytes at the file offset replaced.
std::wstring PatchedCopy(std::size_t offsetInFile, std::span<const std::byte> replacement,
                         std::wstring_view name);

}  // namespace birlo::windows_tests
