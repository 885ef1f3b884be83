/*
 * Writes changed copies of Birlo.exe into the temporary folder. DamagedCopy and PatchedCopy each
 * read the program afresh, change it in memory, and hand the bytes to WriteProgramCopy, which
 * returns the copy's path.
 */
#include "ProgramCopy.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "HostPath.h"

namespace birlo::windows_tests {
namespace {

std::wstring TempFolder() {
  std::array<wchar_t, MAX_PATH + 1> folder{};
  const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
  // GetTempPathW returns 0 on failure, or a length above the buffer when it does not fit.
  if (length == 0 || length > MAX_PATH) throw std::runtime_error("no temporary folder");
  return {folder.data(), length};
}

}  // namespace

std::wstring WriteProgramCopy(std::span<const std::byte> bytes, std::wstring_view name) {
  // The temporary path ends in a backslash, so the name is simply appended.
  const std::wstring path = TempFolder() + std::wstring(name);
  std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Flushing shows whether the write succeeded; a file that cannot be opened fails here too.
  if (!out.flush()) throw std::runtime_error("cannot write the program's copy");
  return path;
}

std::wstring DamagedCopy(std::size_t offsetInBlock, std::wstring_view name) {
  std::vector<std::byte> program = ReadHostFile(BIRLO_EXE_PATH);
  const std::vector<std::byte> block = ReadHostFile(BIRLO_BLOCK_PATH);
  // The block, found by its first 64 bytes, which occur nowhere else in the program.
  constexpr std::ptrdiff_t kHead = 64;
  if (block.size() < kHead || offsetInBlock >= block.size()) {
    throw std::runtime_error("the damaged byte lies outside the block");
  }
  // The block's first 64 bytes must match at exactly one place; a second match from found + 1 on
  // would make the place ambiguous.
  const auto found =
      std::search(program.begin(), program.end(), block.begin(), block.begin() + kHead);
  if (found == program.end() || std::search(found + 1, program.end(), block.begin(),
                                            block.begin() + kHead) != program.end()) {
    throw std::runtime_error("the block is not found once in Birlo.exe");
  }
  // The block may run past the program's end even though its head fits, so the offset is checked
  // against the remaining bytes too.
  if (offsetInBlock >= static_cast<std::size_t>(program.end() - found)) {
    throw std::runtime_error("the damaged byte lies past the program's end");
  }
  // XOR with 0xFF flips every bit, so 0x0F becomes 0xF0 and the byte always differs.
  found[static_cast<std::ptrdiff_t>(offsetInBlock)] ^= std::byte{0xFF};
  return WriteProgramCopy(program, name);
}

std::wstring PatchedCopy(std::size_t offsetInFile, std::span<const std::byte> replacement,
                         std::wstring_view name) {
  std::vector<std::byte> program = ReadHostFile(BIRLO_EXE_PATH);
  // The comparison is written this way so the subtraction cannot wrap: an offset equal to the
  // size, with an empty replacement, is accepted.
  if (offsetInFile > program.size() || replacement.size() > program.size() - offsetInFile) {
    throw std::runtime_error("the patched bytes lie outside the program");
  }
  std::ranges::copy(replacement, program.begin() + static_cast<std::ptrdiff_t>(offsetInFile));
  return WriteProgramCopy(program, name);
}

}  // namespace birlo::windows_tests
