// The PE reader on damaged copies of Birlo.exe: each damage is refused with an error that names
// the field it ran into, never read past the end.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "HostPath.h"
#include "PeImage.h"

namespace birlo::windows_tests {
namespace {

using Bytes = std::vector<std::byte>;

// The unchanged executable, read from disk only on first use and then shared by every case; each
// case damages a copy of its own.
const Bytes& Original() {
  static const Bytes bytes = [] {
    const FileBytes file = FileBytes::Read(HostPath(BIRLO_EXE_PATH));
    const auto all = file.Bytes(0, file.Size(), "the file");
    return Bytes(all.begin(), all.end());
  }();
  return bytes;
}

// The PE header's file offset, read from e_lfanew at 0x3C of the DOS header.
std::size_t PeHeader(const Bytes& bytes) {
  return FileBytes("", bytes).U32(0x3C, "e_lfanew");
}

// Writes the value little-endian, so 0x12345678 becomes the bytes 78 56 34 12; the caller keeps at
// + 4 within the bytes.
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = std::byte(value >> (8 * i));
}

// The file offset of the section header of the named section.
std::size_t SectionHeader(const Bytes& bytes, std::string_view name) {
  const FileBytes file("", bytes);
  // The four-byte PE signature is followed by the 20-byte file header, which holds
  // NumberOfSections at +2 and SizeOfOptionalHeader at +16; the 40-byte section headers come after
  // the optional header, and each begins with its name.
  const std::size_t header = PeHeader(bytes) + 4;
  const std::size_t table = header + 20 + file.U16(header + 16, "SizeOfOptionalHeader");
  for (std::size_t i = 0; i < file.U16(header + 2, "NumberOfSections"); ++i) {
    const std::size_t at = table + i * 40;
    if (file.CString(at, "Name") == name) return at;
  }
  throw FormatError("no section " + std::string(name));
}

// One case: a label that names it, the change made to the bytes, and a piece of text the error
// message must contain.
struct Damage {
  std::string name;
  std::function<void(Bytes&)> apply;
  std::string namedField;
};

// Lets gtest print a case by its label rather than by the struct's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

class DamagedExecutable : public testing::TestWithParam<Damage> {};

TEST_P(DamagedExecutable, IsRefusedWithTheFieldNamed) {
  // A copy, so the cached original stays whole for the other cases.
  Bytes bytes = Original();
  GetParam().apply(bytes);
  try {
    // Imports and resources are read as well, so damage found only while they are parsed is also
    // met; any exception other than FormatError escapes the catch and fails the case.
    const PeImage image(FileBytes("damaged", bytes));
    image.ImportedLibraries();
    image.Resources();
    FAIL() << "read without an error";
  } catch (const FormatError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().namedField), std::string::npos)
        << error.what();
  }
}

// In the SixtyFourBitHeader case, 24 bytes past the PE signature is the optional header, and its
// Magic's high byte becomes 0x02, as in PE32+'s 0x20B.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedExecutable,
    testing::Values(
        Damage{"Empty", [](Bytes& b) { b.clear(); }, "the DOS signature"},
        Damage{"CutInsideTheDosHeader", [](Bytes& b) { b.resize(0x3E); }, "offset"},
        Damage{"PeHeaderPastTheEnd",
               [](Bytes& b) { PutU32(b, 0x3C, static_cast<std::uint32_t>(b.size() - 2)); },
               "the PE signature"},
        Damage{"NotPe", [](Bytes& b) { b[PeHeader(b)] = std::byte{'N'}; }, "the PE signature"},
        Damage{"SixtyFourBitHeader",
               [](Bytes& b) { b[PeHeader(b) + 4 + 20 + 1] = std::byte{0x02}; }, "Magic"},
        Damage{"CutInsideTheResources",
               [](Bytes& b) {
                 const FileBytes file("", b);
                 // Keeps only the first 8 bytes of .rsrc's raw data, which starts at
                 // PointerToRawData, 20 bytes into the section header.
                 b.resize(file.U32(SectionHeader(b, ".rsrc") + 20, "PointerToRawData") + 8);
               },
               "section .rsrc"},
        Damage{"ResourceDirectoryOutsideEverySection",
               [](Bytes& b) {
                 // Data directories begin 96 bytes into a PE32 optional header, at 8 bytes each;
                 // entry 2 is the resource table, and its first word, the RVA, is moved to
                 // 0x7FFF0000.
                 const std::size_t directory = PeHeader(b) + 4 + 20 + 96 + 2 * 8;
                 PutU32(b, directory, 0x7FFF0000);
               },
               "the resource directory"},
        Damage{"ResourceSubdirectoryPastTheEnd",
               [](Bytes& b) {
                 const FileBytes file("", b);
                 const std::size_t rsrc = file.U32(SectionHeader(b, ".rsrc") + 20, "raw");
                 // The root resource directory's 16-byte header is followed by 8-byte entries; the
                 // first entry's second word gets its high bit set, which marks a subdirectory, at
                 // 0x7FFFFF00 from the section start, far past the file.
                 PutU32(b, rsrc + 16 + 4, 0x80000000u | 0x7FFFFF00u);
               },
               "NumberOfNamedEntries"}),
    [](const testing::TestParamInfo<Damage>& damage) { return damage.param.name; });

}  // namespace
}  // namespace birlo::windows_tests
