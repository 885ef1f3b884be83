// The project description that the process entry hands the runtime, the table of windows and the
// type-library record as embedded, and the walk from the description to the definition, refusing
// every field that would lead outside the block or to code the program does not declare.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <string>

#include "DeclaredWindowCode.h"
#include "EmbeddedProgram.h"
#include "Form1Layout.h"
#include "Refusal.h"

namespace birlo::definition::testing {
namespace {

using ::testing::Each;

// Each row of the table of windows is this many bytes, and a row stores that size in its own first
// field; a row size of 81 is refused.
constexpr std::size_t kRowSize = 80;
// The description stores its own size at offset 4, and that size must be exactly this: 87 is
// refused.
constexpr std::size_t kDescriptionSize = 88;
// The definition opens the block at offset 0, so the single table row starts right where the
// definition ends.
constexpr std::size_t kRow = kDefinitionSize;
// Offsets follow from the layout: with a definition of D bytes, the row is at D and the
// description at D + 80.
constexpr std::size_t kDescription = kRow + kRowSize;
// The type-library record follows the description at D + 168 and is the last thing in the block.
constexpr std::size_t kTypeLibrary = kDescription + kDescriptionSize;

// The only window code the program declares; the address walked to from the description must name
// one of these to be accepted.
constexpr std::array<const runtime::WindowCode*, 1> kDeclaredCodes{&Form1Code};

std::span<const std::byte> Block() {
  return Project1Program().block;
}
std::span<const std::byte> Description() {
  return Block().subspan(kDescription, kDescriptionSize);
}
std::span<const std::byte> Row() {
  return Block().subspan(kRow, kRowSize);
}

std::uintptr_t AddressOf(const void* data) {
  return reinterpret_cast<std::uintptr_t>(data);
}

// What an address field that leads this far into the block holds in this build: the distance
// itself, or the address where a 32-bit field holds one.
std::uint32_t Stored(std::uint64_t distance) {
  // A distance is kept as is, truncated to 32 bits; the block's size keeps it well within that
  // range.
  if (kNativeAddressForm == AddressForm::Distance) return static_cast<std::uint32_t>(distance);
  // In the address form, the stored value is the block's real address plus the distance, cut to
  // the 32 bits the field holds.
  return static_cast<std::uint32_t>(AddressOf(Block().data()) + distance);
}

// Checks each fixed value and every run of bytes that must stay zero. The address fields at 48, 76
// and 84 are left to the next test, because their stored value depends on the build's address
// form.
TEST(ProjectDescription, HoldsTheProjectsValues) {
  const std::span<const std::byte> description = Description();
  EXPECT_EQ(BytesAt(description, 0, 4), (std::vector<std::uint8_t>{'B', 'P', 'D', '1'}));
  EXPECT_EQ(U32At(description, 4), kDescriptionSize);
  EXPECT_EQ(U32At(description, 36), 0x0409u);
  EXPECT_EQ(U32At(description, 44), 0u);
  EXPECT_EQ(U32At(description, 64), 1u);
  EXPECT_EQ(U16At(description, 68), 1u);
  EXPECT_EQ(U16At(description, 70), 0u);
  EXPECT_THAT(BytesAt(description, 8, 28), Each(0));
  EXPECT_THAT(BytesAt(description, 40, 4), Each(0));
  EXPECT_THAT(BytesAt(description, 52, 12), Each(0));
  EXPECT_THAT(BytesAt(description, 72, 4), Each(0));
  EXPECT_THAT(BytesAt(description, 80, 4), Each(0));
}

// The definition, the table and the description lie back to back, the type-library record
// follows, and the block ends with it.
TEST(ProjectDescription, AddressesLeadToTheirTargets) {
  const runtime::StoredProgram program = Project1Program();
  EXPECT_EQ(AddressOf(program.block.data()), AddressOf(birlo_definition_block));
  EXPECT_EQ(program.descriptionOffset, kDescription);
  const std::span<const std::byte> description = Description();
  EXPECT_EQ(U32At(description, 76), Stored(kRow));
  EXPECT_EQ(U32At(description, 84), Stored(kTypeLibrary));
  // The type-library record's size sits at offset 4 of that record, so the block's size equals
  // where the record starts plus that size.
  EXPECT_EQ(program.block.size(), kTypeLibrary + U32At(Block(), kTypeLibrary + 4));

  // In the address form the window code field holds the absolute address; otherwise it holds a
  // signed distance from the block's start, which may be negative when the code lies before the
  // block.
  const std::uint32_t windowCode = U32At(description, 48);
  if (kNativeAddressForm == AddressForm::Address) {
    EXPECT_EQ(windowCode, AddressOf(&Form1Code));
  } else {
    // The value is read as int32 first so that a negative distance sign-extends; stored 0xfffff000
    // becomes -4096, and the wrapping unsigned add lands 4096 bytes below the block.
    const auto distance = static_cast<std::intptr_t>(static_cast<std::int32_t>(windowCode));
    EXPECT_EQ(AddressOf(birlo_definition_block) + static_cast<std::uintptr_t>(distance),
              AddressOf(&Form1Code));
  }
}

// The two fixed values at 40 and 76 and the zero runs are checked byte for byte, and the corrupt
// cases below refuse 0x511 at 40 and 77 at 76.
TEST(ProjectDescription, TableRowLocatesForm1) {
  const std::span<const std::byte> row = Row();
  EXPECT_EQ(U32At(row, 0), kRowSize);
  EXPECT_EQ(BytesAt(row, 4, 16),
            std::vector<std::uint8_t>(kIdentifier1.begin(), kIdentifier1.end()));
  EXPECT_THAT(BytesAt(row, 20, 20), Each(0));
  EXPECT_EQ(U32At(row, 40), 0x510u);
  EXPECT_THAT(BytesAt(row, 44, 20), Each(0));
  EXPECT_EQ(U32At(row, 64), kDefinitionSize);
  EXPECT_EQ(U32At(row, 68), 0u);
  EXPECT_EQ(U32At(row, 72), Stored(0));  // the definition opens the block
  EXPECT_EQ(U32At(row, 76), 76u);
}

// Walks the description as the runtime does and checks what it resolves: the row's definition as a
// span in the embedded block, the window code address, and the type-library texts.
TEST(ProjectDescription, WalkReachesDefinitionCodeAndTypeLibrary) {
  const LocatedProject& project = EmbeddedProject();
  EXPECT_EQ(project.locale, 0x0409u);
  EXPECT_EQ(project.threads, 1u);
  ASSERT_EQ(project.windows.size(), 1u);
  EXPECT_EQ(project.windows[0].identifier, kIdentifier1);
  EXPECT_EQ(project.windows[0].definition.data(), birlo_definition_block);
  EXPECT_EQ(project.windows[0].definition.size(), kDefinitionSize);
  EXPECT_EQ(project.windowCodeAddress, AddressOf(&Form1Code));
  // The walked address only becomes code by matching a declared entry; the returned reference is
  // the same object, not a copy.
  EXPECT_EQ(&runtime::DeclaredWindowCode(kDeclaredCodes, project.windowCodeAddress), &Form1Code);

  const TypeLibrary& library = project.typeLibrary;
  EXPECT_EQ(library.name, "Birlo");
  EXPECT_EQ(library.description, "Change sleeping Birlo");
  // {33E4AA83-EC9D-43A0-B6B9-9396B492E814}
  EXPECT_EQ(library.identifier, (Identifier{0x83, 0xaa, 0xe4, 0x33, 0x9d, 0xec, 0xa0, 0x43, 0xb6,
                                            0xb9, 0x93, 0x96, 0xb4, 0x92, 0xe8, 0x14}));
  EXPECT_EQ(library.versionMajor, 1);
  EXPECT_EQ(library.versionMinor, 0);
  EXPECT_EQ(library.locale, 0u);
  // An empty help folder makes it the record's last text, which kHelpFolderLength relies on.
  EXPECT_EQ(library.helpFolder, "");
}

// One field of a copy of the block changed. An address field's value is a distance into the
// block, stored as this build stores it.
struct Patch {
  std::size_t offset;  // in the block
  // When address is set, this is a distance into the block, and Stored turns it into the build's
  // stored form before writing.
  std::uint32_t value;
  // The number of low-order bytes of value written, little-endian: 1, 2 or 4 in the cases below.
  std::size_t size;
  bool address = false;
};

struct BadProject {
  // Used both as the printed parameter and as the generated test name, so it must be a valid
  // identifier.
  std::string name;
  std::vector<Patch> patches;
  std::string field;
  // The offset the error must name, counted from the start of the record holding the field, not
  // from the block: the row's size field is 0 and the description's table address is 76.
  std::size_t fieldOffset;
};

// Lets gtest print a failing parameter by its name rather than dumping the structure's bytes.
void PrintTo(const BadProject& bad, std::ostream* out) {
  *out << bad.name;
}

// Patches are applied in order to a fresh copy, so a later patch at the same offset wins.
// PutLittleEndian writes through at(), so an offset past the copy throws std::out_of_range instead
// of writing.
std::vector<std::byte> PatchedBlock(const std::vector<Patch>& patches) {
  const std::span<const std::byte> block = Block();
  std::vector<std::byte> copy(block.begin(), block.end());
  for (const Patch& patch : patches) {
    PutLittleEndian(copy, patch.offset, patch.address ? Stored(patch.value) : patch.value,
                    patch.size);
  }
  return copy;
}

// The copy's addresses are those of the embedded block, whose place in the image they name.
LocatedProject LocateInCopy(std::span<const std::byte> copy,
                            std::size_t descriptionOffset = kDescription) {
  // The stored addresses in the copy name the embedded block, so resolving them needs the embedded
  // block's address even though the bytes read are the copy's.
  return LocateProject(copy, descriptionOffset, {kNativeAddressForm, AddressOf(Block().data())});
}

class CorruptProject : public ::testing::TestWithParam<BadProject> {};

TEST_P(CorruptProject, IsRefusedNamingTheFieldAndItsOffset) {
  const BadProject& bad = GetParam();
  const std::vector<std::byte> copy = PatchedBlock(bad.patches);
  // LocateInCopy must throw a DefinitionError naming bad.field and bad.fieldOffset; returning
  // normally counts as a failure.
  ExpectRefused([&] { LocateInCopy(copy); }, bad.field, bad.fieldOffset);
}

// A large positive value that still fits a signed 32-bit distance, far past any block end.
constexpr std::uint32_t kFarAway = 0x7ffffff0;
// Read from the record's size field at offset 4, so the cases follow the embedded record rather
// than a fixed number.
const std::uint32_t kTypeLibrarySize = U32At(Block(), kTypeLibrary + 4);
// Despite its name, this is an offset within the record: with the help folder empty, its 2-byte
// length is the record's last two bytes, at size - 2.
const std::size_t kHelpFolderLength = kTypeLibrarySize - 2;  // the last text, empty

// Several cases name a field other than the one patched. A table address of 8 lands inside the
// definition, so the first check to fail is row 1's size at 0. 0xffff windows cannot fit in the
// block, which is blamed on the table address. A definition at the description with size 8
// overlaps the description and is blamed on the definition address. A help folder grown by 100
// bytes is caught by the record's size.
INSTANTIATE_TEST_SUITE_P(
    Project1, CorruptProject,
    ::testing::Values(
        BadProject{
            "Signature", {{kDescription + 3, '2', 1}}, "signature of the project description", 0},
        BadProject{"Size", {{kDescription + 4, 87, 4}}, "size of the project description", 4},
        BadProject{"UnusedByte",
                   {{kDescription + 40, 1, 1}},
                   "unused byte of the project description",
                   40},
        BadProject{"StartupProcedure",
                   {{kDescription + 44, 16, 4}},
                   "start-up procedure address of the project description",
                   44},
        BadProject{"OutsideComponents",
                   {{kDescription + 70, 1, 2}},
                   "number of outside components of the project description",
                   70},
        BadProject{"NoWindow",
                   {{kDescription + 68, 0, 2}},
                   "number of windows of the project description",
                   68},
        BadProject{"TableFarPastTheBlock",
                   {{kDescription + 76, kFarAway, 4, true}},
                   "table address of the project description",
                   76},
        BadProject{"TableRightAfterTheDescription",
                   {{kDescription + 76, static_cast<std::uint32_t>(kTypeLibrary), 4, true}},
                   "table address of the project description",
                   76},
        BadProject{"TableRunningIntoTheDescription",
                   {{kDescription + 76, static_cast<std::uint32_t>(kDescription - 40), 4, true}},
                   "table address of the project description",
                   76},
        BadProject{"TableNearTheBlocksStart",
                   {{kDescription + 76, 8, 4, true}},
                   "size of row 1 of the table of windows",
                   0},
        BadProject{"ManyWindows",
                   {{kDescription + 68, 0xffff, 2}},
                   "table address of the project description",
                   76},
        BadProject{"TypeLibraryInsideTheDescription",
                   {{kDescription + 84, static_cast<std::uint32_t>(kDescription + 8), 4, true}},
                   "type-library address of the project description",
                   84},
        BadProject{"TypeLibraryFarPastTheBlock",
                   {{kDescription + 84, kFarAway, 4, true}},
                   "type-library address of the project description",
                   84},
        BadProject{"TypeLibraryFixedFieldsPastTheBlock",
                   {{kDescription + 84,
                     static_cast<std::uint32_t>(kTypeLibrary + kTypeLibrarySize - 20), 4, true}},
                   "type-library address of the project description",
                   84},
        BadProject{"RowSize", {{kRow, 81, 4}}, "size of row 1 of the table of windows", 0},
        BadProject{"RowValue40",
                   {{kRow + 40, 0x511, 4}},
                   "32-bit value of row 1 of the table of windows",
                   40},
        BadProject{"RowValue76",
                   {{kRow + 76, 77, 4}},
                   "32-bit value of row 1 of the table of windows",
                   76},
        BadProject{"RowZeroBytes",
                   {{kRow + 30, 1, 1}},
                   "unused byte of row 1 of the table of windows",
                   30},
        BadProject{"DefinitionIntoTheTable",
                   {{kRow + 64, kDefinitionSize + 1, 4}},
                   "definition size of row 1 of the table of windows",
                   64},
        BadProject{"DefinitionSizeFarPastTheBlock",
                   {{kRow + 64, 0xfffffff0, 4}},
                   "definition size of row 1 of the table of windows",
                   64},
        BadProject{"DefinitionFarPastTheBlock",
                   {{kRow + 72, kFarAway, 4, true}},
                   "definition address of row 1 of the table of windows",
                   72},
        BadProject{
            "DefinitionPastTheTable",
            {{kRow + 72, static_cast<std::uint32_t>(kDescription), 4, true}, {kRow + 64, 8, 4}},
            "definition address of row 1 of the table of windows",
            72},
        BadProject{"DefinitionBeforeTheBlock",
                   {{kRow + 72, 0xfffffff0, 4, true}},
                   "definition address of row 1 of the table of windows",
                   72},
        BadProject{"TypeLibrarySignature",
                   {{kTypeLibrary, 'X', 1}},
                   "signature of the type-library record",
                   0},
        BadProject{
            "TypeLibrarySize", {{kTypeLibrary + 4, 33, 4}}, "size of the type-library record", 4},
        BadProject{"TypeLibrarySizePastTheBlock",
                   {{kTypeLibrary + 4, kTypeLibrarySize + 1, 4}},
                   "size of the type-library record",
                   4},
        // A help folder as long as the record is said to have grown would be read past the
        // block's end if the size were trusted.
        BadProject{"TypeLibraryTextPastTheBlock",
                   {{kTypeLibrary + 4, kTypeLibrarySize + 100, 4},
                    {kTypeLibrary + kHelpFolderLength, 100, 2}},
                   "size of the type-library record",
                   4},
        BadProject{"TypeLibraryTextPastItsSize",
                   {{kTypeLibrary + 34, 200, 2}},
                   "name of the type-library record",
                   36},
        BadProject{"ObjectsToRegister",
                   {{kTypeLibrary + 32, 1, 2}},
                   "objects to register of the type-library record",
                   32}),
    [](const auto& testCase) { return testCase.param.name; });

// The description itself must lie in the block that the entry hands over.
TEST(ProjectDescription, OutsideTheBlockIsRefused) {
  // Each offset fails differently: 40 bytes before the end leaves too little room for the 88-byte
  // description, 8 past the end is outside, and max - 4 would overflow when the size is added. The
  // error names the offset itself.
  const std::span<const std::byte> block = Block();
  for (const std::size_t offset :
       {block.size() - 40, block.size() + 8, std::numeric_limits<std::size_t>::max() - 4}) {
    SCOPED_TRACE(offset);
    ExpectRefused([&] { LocateInCopy(block, offset); }, "project description of the program block",
                  offset);
  }
}

// The window code field leads to a number that the runtime takes only if it is the address of a
// window code the program declares; nothing at that address is read.
class CorruptWindowCode : public ::testing::TestWithParam<std::int64_t> {};

// The patched field must still locate without error, since nothing is read at the window code
// address; only the lookup among the declared codes refuses it.
TEST_P(CorruptWindowCode, IsNoneOfTheDeclaredCodes) {
  const std::uint32_t toForm1Code = U32At(Description(), 48);
  // Negative parameters wrap here: -16 becomes 0xfffffff0, which Stored keeps as a distance or
  // adds to the block's address modulo 2^32, giving 16 bytes below the block.
  const auto distance = static_cast<std::uint32_t>(GetParam());
  const std::vector<std::byte> copy = PatchedBlock({{kDescription + 48, distance, 4, true}});
  // Guards against a parameter that happens to store the genuine Form1Code field, which would make
  // the refusal expectation wrong.
  ASSERT_NE(U32At(copy, kDescription + 48), toForm1Code);
  const LocatedProject project = LocateInCopy(copy);
  ExpectRefused([&] { runtime::DeclaredWindowCode(kDeclaredCodes, project.windowCodeAddress); },
                "window code address of the project description", 48);
}

// The real distance from the block to Form1Code, so that +4 and -8 give addresses beside the
// declared code without being it.
const std::int64_t kToForm1Code = static_cast<std::int64_t>(AddressOf(&Form1Code)) -
                                  static_cast<std::int64_t>(AddressOf(birlo_definition_block));

INSTANTIATE_TEST_SUITE_P(Project1, CorruptWindowCode,
                         ::testing::Values(kFarAway, 8, 0, -16, kToForm1Code + 4,
                                           kToForm1Code - 8));

// The form that 32-bit builds store, read on any build: each address counts from the block's
// place in the image; one below it or past its end is refused.
class AddressFormBlock : public ::testing::Test {
 protected:
  // An image address chosen for the test; only the relation between it and each stored address
  // matters, not where the copy really lies.
  static constexpr std::uintptr_t kImageAddress = 0x00412340;

  // Rewrites the three fields that must lead into the block (the row's definition, the table and
  // the type-library record) as kImageAddress plus their distance. The window code field gets an
  // absolute address outside the block.
  AddressFormBlock() : copy_(Block().begin(), Block().end()) {
    for (const auto& [offset, distance] :
         {std::pair{kRow + 72, std::size_t{0}}, std::pair{kDescription + 76, kRow},
          std::pair{kDescription + 84, kTypeLibrary}}) {
      Put(offset, kImageAddress + distance);
    }
    Put(kDescription + 48, kWindowCodeAddress);
  }

  void Put(std::size_t offset, std::uintptr_t address) {
    PutLittleEndian(copy_, offset, static_cast<std::uint32_t>(address), 4);
  }
  LocatedProject Locate() const {
    // Only the fields are counted from kImageAddress; the returned spans point into copy_ itself,
    // which the next test checks.
    return LocateProject(copy_, kDescription, {AddressForm::Address, kImageAddress});
  }

  static constexpr std::uintptr_t kWindowCodeAddress = 0x00401000;  // before the block
  std::vector<std::byte> copy_;
};

TEST_F(AddressFormBlock, ReadsAsTheDistanceForm) {
  const LocatedProject project = Locate();
  ASSERT_EQ(project.windows.size(), 1u);
  // A definition address equal to kImageAddress maps to the copy's first byte.
  EXPECT_EQ(project.windows[0].definition.data(), copy_.data());
  EXPECT_EQ(project.windows[0].definition.size(), kDefinitionSize);
  EXPECT_EQ(project.windowCodeAddress, kWindowCodeAddress);
  EXPECT_EQ(project.typeLibrary.name, "Birlo");
}

TEST_F(AddressFormBlock, AddressesOutsideTheBlockAreRefused) {
  const struct {
    std::size_t offset;
    std::uintptr_t address;
    std::string field;
    std::size_t fieldOffset;
  } cases[]{
      {kRow + 72, kImageAddress - 16, "definition address of row 1 of the table of windows", 72},
      {kDescription + 76, kImageAddress - kRowSize, "table address of the project description", 76},
      {kDescription + 76, 0, "table address of the project description", 76},
      {kDescription + 84, kImageAddress + Block().size(),
       "type-library address of the project description", 84},
      {kDescription + 84, kImageAddress - 1, "type-library address of the project description", 84},
  };
  // The cases cover one byte below the image address, a table that would end exactly where the
  // block starts, zero, and a type-library record starting exactly at the block's end.
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.field + " at " + std::to_string(bad.address));
    // Each case spoils one field of the good copy and restores it afterwards, so a refusal is
    // always caused by that case's field alone.
    const std::vector<std::byte> kept = copy_;
    Put(bad.offset, bad.address);
    ExpectRefused([&] { Locate(); }, bad.field, bad.fieldOffset);
    copy_ = kept;
  }
}

}  // namespace
}  // namespace birlo::definition::testing
