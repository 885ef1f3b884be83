// The project description that the process entry hands the runtime, the table of windows and the
// type-library record as embedded, and the walk from the description to the definition.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EmbeddedProgram.h"
#include "Form1Layout.h"
#include "Refusal.h"

namespace birlo::definition::testing {
namespace {

using ::testing::Each;

constexpr std::size_t kRowSize = 80;
constexpr std::size_t kDescriptionSize = 88;

std::span<const std::byte> Description() {
  return {Project1, kDescriptionSize};
}
std::span<const std::byte> Row() {
  return {birlo_definition_block + kDefinitionSize, kRowSize};
}

std::uintptr_t AddressOf(const void* data) {
  return reinterpret_cast<std::uintptr_t>(data);
}

// The block from the definition's first byte through the type-library record.
std::span<const std::byte> Block() {
  const std::byte* typeLibrary = birlo_definition_block + U32At(Description(), 84);
  const std::uint32_t typeLibrarySize = U32At({typeLibrary, 8}, 4);
  return {birlo_definition_block,
          static_cast<std::size_t>(typeLibrary + typeLibrarySize - birlo_definition_block)};
}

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

// Addresses are distances from the definition's first byte; the definition, the table and the
// description lie back to back, and the type-library record follows.
TEST(ProjectDescription, AddressesLeadToTheirTargets) {
  const std::span<const std::byte> description = Description();
  EXPECT_EQ(U32At(description, 76), kDefinitionSize);
  EXPECT_EQ(AddressOf(birlo_definition_block) + kDefinitionSize + kRowSize, AddressOf(Project1));
  EXPECT_EQ(U32At(description, 84), kDefinitionSize + kRowSize + kDescriptionSize);
  const auto windowCodeDistance = static_cast<std::int32_t>(U32At(description, 48));
  EXPECT_EQ(AddressOf(birlo_definition_block) +
                static_cast<std::uintptr_t>(static_cast<std::intptr_t>(windowCodeDistance)),
            AddressOf(&Form1Code));
}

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
  EXPECT_EQ(U32At(row, 72), 0u);  // the definition opens the block
  EXPECT_EQ(U32At(row, 76), 76u);
}

TEST(ProjectDescription, WalkReachesDefinitionCodeAndTypeLibrary) {
  const LocatedProject& project = EmbeddedProject();
  EXPECT_EQ(project.locale, 0x0409u);
  EXPECT_EQ(project.threads, 1u);
  ASSERT_EQ(project.windows.size(), 1u);
  EXPECT_EQ(project.windows[0].identifier, kIdentifier1);
  EXPECT_EQ(project.windows[0].definition.data(), birlo_definition_block);
  EXPECT_EQ(project.windows[0].definition.size(), kDefinitionSize);
  EXPECT_EQ(project.windowCode, &Form1Code);

  const TypeLibrary& library = project.typeLibrary;
  EXPECT_EQ(library.name, "Birlo");
  EXPECT_EQ(library.description, "Change sleeping Birlo");
  // {33E4AA83-EC9D-43A0-B6B9-9396B492E814}
  EXPECT_EQ(library.identifier, (Identifier{0x83, 0xaa, 0xe4, 0x33, 0x9d, 0xec, 0xa0, 0x43, 0xb6,
                                            0xb9, 0x93, 0x96, 0xb4, 0x92, 0xe8, 0x14}));
  EXPECT_EQ(library.versionMajor, 1);
  EXPECT_EQ(library.versionMinor, 0);
  EXPECT_EQ(library.locale, 0u);
  EXPECT_EQ(library.helpFolder, "");
}

struct BadProject {
  std::string name;
  std::size_t offset;  // in the block copy
  std::uint32_t value;
  std::size_t size;
  std::string field;
  std::size_t fieldOffset;
};

void PrintTo(const BadProject& bad, std::ostream* out) {
  *out << bad.name;
}

class CorruptProject : public ::testing::TestWithParam<BadProject> {};

// A copy of the block, placed as the original is relative to 16-byte alignment, with one field
// changed; the walk starts from the copy's description.
TEST_P(CorruptProject, IsRefusedNamingTheFieldAndItsOffset) {
  const std::span<const std::byte> block = Block();
  ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block.data()) % 16, 0u);
  std::vector<std::byte> copy(block.begin(), block.end());
  const BadProject& bad = GetParam();
  PutLittleEndian(copy, bad.offset, bad.value, bad.size);
  ExpectRefused([&] { LocateProject(copy.data() + kDefinitionSize + kRowSize); }, bad.field,
                bad.fieldOffset);
}

constexpr std::size_t kRow = kDefinitionSize;
constexpr std::size_t kDescription = kRow + kRowSize;
constexpr std::size_t kTypeLibrary = kDescription + kDescriptionSize;

INSTANTIATE_TEST_SUITE_P(
    Project1, CorruptProject,
    ::testing::Values(
        BadProject{"Signature", kDescription + 3, '2', 1, "signature of the project description",
                   0},
        BadProject{"Size", kDescription + 4, 87, 4, "size of the project description", 4},
        BadProject{"UnusedByte", kDescription + 40, 1, 1, "unused byte of the project description",
                   40},
        BadProject{"StartupProcedure", kDescription + 44, 16, 4,
                   "start-up procedure address of the project description", 44},
        BadProject{"OutsideComponents", kDescription + 70, 1, 2,
                   "number of outside components of the project description", 70},
        BadProject{"NoWindow", kDescription + 68, 0, 2,
                   "number of windows of the project description", 68},
        BadProject{"TypeLibraryInsideTheDescription", kDescription + 84,
                   static_cast<std::uint32_t>(kDescription + 8), 4,
                   "type-library address of the project description", 84},
        BadProject{"RowSize", kRow, 81, 4, "size of row 1 of the table of windows", 0},
        BadProject{"RowValue40", kRow + 40, 0x511, 4,
                   "32-bit value of row 1 of the table of windows", 40},
        BadProject{"RowValue76", kRow + 76, 77, 4, "32-bit value of row 1 of the table of windows",
                   76},
        BadProject{"RowZeroBytes", kRow + 30, 1, 1, "unused byte of row 1 of the table of windows",
                   30},
        BadProject{"DefinitionIntoTheTable", kRow + 64, kDefinitionSize + 1, 4,
                   "definition size of row 1 of the table of windows", 64},
        BadProject{"TypeLibrarySignature", kTypeLibrary, 'X', 1,
                   "signature of the type-library record", 0},
        BadProject{"TypeLibrarySize", kTypeLibrary + 4, 33, 4, "size of the type-library record",
                   4},
        BadProject{"TypeLibraryTextPastItsSize", kTypeLibrary + 34, 200, 2,
                   "name of the type-library record", 36},
        BadProject{"ObjectsToRegister", kTypeLibrary + 32, 1, 2,
                   "objects to register of the type-library record", 32}),
    [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace birlo::definition::testing
