// Damaged copies of Birlo.exe as the system reads them: each damage to the headers or the
// resource tree is refused, by the loader or by the resource lookup, with the error that says
// why; never read past the end. The undamaged copy passes both.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "BirloResources.h"
#include "ExecutableFile.h"
#include "HostPath.h"
#include "ProgramCopy.h"

namespace birlo::windows_tests {
namespace {

using Bytes = std::vector<std::byte>;

// Read once and kept for the whole run; each case copies its bytes before damaging them, so the
// original stays whole.
const ExecutableFile& Original() {
  static const ExecutableFile file(ReadHostFile(BIRLO_EXE_PATH));
  return file;
}

// Where fields of the original lie in the file.
std::size_t NtHeaders() {
  // The file offset of the NT headers is the distance from the buffer's start to where Headers
  // points inside it.
  return static_cast<std::size_t>(reinterpret_cast<const std::byte*>(&Original().Headers()) -
                                  Original().Bytes().data());
}

std::size_t ResourceDirectoryEntry() {
  // File offset of the resource entry in the optional header's data directory, whose first four
  // bytes hold the directory's relative address.
  return NtHeaders() + offsetof(IMAGE_NT_HEADERS32, OptionalHeader.DataDirectory) +
         IMAGE_DIRECTORY_ENTRY_RESOURCE * sizeof(IMAGE_DATA_DIRECTORY);
}

std::uint32_t ResourceDirectoryAddress() {
  return Original()
      .Headers()
      .OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE]
      .VirtualAddress;
}

// Writes little-endian, least significant byte first: 0x7FFF0000 becomes 00 00 FF 7F; at() throws
// rather than writing past the end.
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes.at(at + i) = std::byte(value >> (8 * i));
}

// Who refuses the copy, and the error it gives.
enum class Refuser { kNone, kLoader, kResourceLookup };

// A default Refusal means accepted with ERROR_SUCCESS, which is what the undamaged case expects
// through its empty braces.
struct Refusal {
  Refuser by = Refuser::kNone;
  DWORD error = ERROR_SUCCESS;
  bool operator==(const Refusal&) const = default;
};

// Lets googletest print a refusal in a failure message; an accepted copy prints no error code.
void PrintTo(const Refusal& refusal, std::ostream* out) {
  switch (refusal.by) {
    case Refuser::kNone:
      *out << "accepted";
      return;
    case Refuser::kLoader:
      *out << "refused by the loader";
      break;
    case Refuser::kResourceLookup:
      *out << "refused by the resource lookup";
      break;
  }
  *out << " with error " << refusal.error;
}

// Mapped as an image for its resources, then each of Birlo's resources looked up in it.
Refusal ReadThroughTheSystem(const std::wstring& path) {
  // Mapped as an image resource: the loader checks the headers and lays out the sections, but no
  // code of the copy runs.
  const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return {Refuser::kLoader, GetLastError()};
  Refusal refusal;
  for (const ResourceKey& key : kBirloResources) {
    // Cleared first so the error recorded belongs to this lookup; the first resource not found
    // ends the search.
    SetLastError(ERROR_SUCCESS);
    if (FindResourceExW(module, MAKEINTRESOURCEW(key.type), MAKEINTRESOURCEW(key.name),
                        key.language) == nullptr) {
      refusal = {Refuser::kResourceLookup, GetLastError()};
      break;
    }
  }
  FreeLibrary(module);
  return refusal;
}

struct Damage {
  std::string name;
  std::function<void(Bytes&)> apply;
  Refusal refusal;
};

void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

class DamagedExecutable : public testing::TestWithParam<Damage> {};

TEST_P(DamagedExecutable, IsRefusedWithTheReasonGiven) {
  Bytes bytes = Original().Bytes();
  GetParam().apply(bytes);
  // The file name carries the case's name, so each case writes a copy of its own.
  const std::wstring copy = WriteProgramCopy(
      bytes, L"Birlo-" + std::wstring(GetParam().name.begin(), GetParam().name.end()) + L".exe");
  const Refusal refusal = ReadThroughTheSystem(copy);
  DeleteFileW(copy.c_str());
  EXPECT_EQ(refusal, GetParam().refusal);
}

constexpr Refusal kNotAnImage{Refuser::kLoader, ERROR_BAD_EXE_FORMAT};

// The last argument names each instance after its damage.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedExecutable,
    testing::Values(
        Damage{"Undamaged", [](Bytes&) {}, {}},
        Damage{"Empty", [](Bytes& b) { b.clear(); }, kNotAnImage},
        Damage{"CutInsideTheDosHeader",
               [](Bytes& b) { b.resize(offsetof(IMAGE_DOS_HEADER, e_lfanew) + 2); }, kNotAnImage},
        Damage{"PeHeaderPastTheEnd",
               [](Bytes& b) {
                 // e_lfanew now points two bytes before the end, so the four-byte PE signature
                 // would run past the file.
                 PutU32(b, offsetof(IMAGE_DOS_HEADER, e_lfanew),
                        static_cast<std::uint32_t>(b.size() - 2));
               },
               kNotAnImage},
        Damage{"NotPe", [](Bytes& b) { b.at(NtHeaders()) = std::byte{'N'}; }, kNotAnImage},
        Damage{"SixtyFourBitHeader",
               [](Bytes& b) {
                 // Setting the high byte of Magic to 0x02 turns 0x10B into 0x20B, the 64-bit
                 // optional header's mark.
                 b.at(NtHeaders() + offsetof(IMAGE_NT_HEADERS32, OptionalHeader.Magic) + 1) =
                     std::byte{0x02};
               },
               kNotAnImage},
        Damage{"CutInsideTheResources",
               [](Bytes& b) {
                 // Cuts the file eight bytes into the resource directory, dropping the rest of its
                 // header and everything after it.
                 b.resize(Original().FileOffset(ResourceDirectoryAddress(), "resources") + 8);
               },
               kNotAnImage},
        Damage{"ResourceDirectoryOutsideEverySection",
               [](Bytes& b) { PutU32(b, ResourceDirectoryEntry(), 0x7FFF0000); },
               {Refuser::kResourceLookup, ERROR_NOACCESS}},
        Damage{"ResourceSubdirectoryPastTheEnd",
               [](Bytes& b) {
                 // The first entry of the tree's top level leads to a directory far outside.
                 const std::size_t top =
                     Original().FileOffset(ResourceDirectoryAddress(), "resources");
                 // The entry follows the directory's header; the high bit marks it a subdirectory,
                 // and 0x7FFFFF00 is its offset from the tree's start.
                 PutU32(b,
                        top + sizeof(IMAGE_RESOURCE_DIRECTORY) +
                            offsetof(IMAGE_RESOURCE_DIRECTORY_ENTRY, OffsetToData),
                        IMAGE_RESOURCE_DATA_IS_DIRECTORY | 0x7FFFFF00u);
               },
               {Refuser::kResourceLookup, ERROR_NOACCESS}}),
    [](const testing::TestParamInfo<Damage>& damage) { return damage.param.name; });

}  // namespace
}  // namespace birlo::windows_tests
