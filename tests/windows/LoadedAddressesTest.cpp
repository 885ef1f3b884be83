// The stored block's address fields of Birlo.exe as the loader leaves them: in the running
// program, each holds the address of the record it names in the loaded image.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <array>
#include <cstdint>

#include "BirloSymbols.h"
#include "ExecutableFile.h"
#include "HostPath.h"
#include "RunningBirlo.h"

namespace birlo::windows_tests {
namespace {

constexpr std::uint32_t kRowSize = 80;
constexpr std::uint32_t kDescriptionSize = 88;
constexpr std::uint32_t kTypeLibrarySignature = 0x314C5442;  // "BTL1"

struct Places {
  std::uint32_t block = 0;  // relative addresses
  std::uint32_t description = 0;
  std::uint32_t windowCode = 0;
  std::uint32_t definitionStart = 0;  // the definition's first four bytes
};

Places PlacesInTheFile() {
  const ExecutableFile image(ReadHostFile(BIRLO_EXE_PATH));
  const std::uint32_t base = image.ImageBase();
  const std::uint32_t block = birlo_symbols::kDefinitionBlock - base;
  return {block, birlo_symbols::kProjectDescription - base, birlo_symbols::kWindowCode - base,
          image.U32At(block, "the definition's start")};
}

// Reads 32-bit values of an image loaded at base in a process.
class LoadedImage {
 public:
  LoadedImage(HANDLE process, std::uintptr_t base) : process_(process), base_(base) {}

  std::uint32_t U32(std::uintptr_t address) const {
    std::uint32_t value = 0;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process_, reinterpret_cast<const void*>(address), &value, sizeof value,
                           &read) ||
        read != sizeof value) {
      ADD_FAILURE() << "cannot read the loaded image at " << address;
    }
    return value;
  }

  // Each field holds the address, in this image, of the record that the layout puts there.
  void ExpectFieldsLeadToTheirRecords(const Places& places) const {
    const std::uintptr_t block = base_ + places.block;
    const std::uintptr_t description = base_ + places.description;
    const std::uintptr_t table = description - kRowSize;
    const std::uintptr_t typeLibrary = description + kDescriptionSize;
    EXPECT_EQ(U32(table), kRowSize);
    EXPECT_EQ(U32(typeLibrary), kTypeLibrarySignature);
    EXPECT_EQ(U32(table + 72), block) << "the row's definition address";
    EXPECT_EQ(U32(block), places.definitionStart);
    EXPECT_EQ(U32(description + 76), table) << "the description's table address";
    EXPECT_EQ(U32(description + 84), typeLibrary) << "the description's type-library address";
    EXPECT_EQ(U32(description + 48), base_ + places.windowCode)
        << "the description's window code address";
  }

 private:
  HANDLE process_;
  std::uintptr_t base_;
};

TEST(RunningBirloExe, AddressFieldsLeadToTheirRecordsInTheLoadedImage) {
  const Places places = PlacesInTheFile();
  const RunningBirlo birlo;
  std::array<HMODULE, 1> modules{};
  DWORD needed = 0;
  ASSERT_TRUE(EnumProcessModules(birlo.Process(), modules.data(), sizeof modules, &needed));
  const LoadedImage loaded(birlo.Process(), reinterpret_cast<std::uintptr_t>(modules[0]));
  loaded.ExpectFieldsLeadToTheirRecords(places);
}

}  // namespace
}  // namespace birlo::windows_tests
