// The built formwriter run on the small fixture project in a temporary folder: what it writes
// reads back through the runtime's walk, and each fault in its input is told with the file, the
// line or byte offset and what is wrong, leaving no output behind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "definition/DefinitionReader.h"
#include "definition/ProjectDescription.h"

namespace birlo::definition {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Replaces the one occurrence of `from` in the file.
void Replace(const fs::path& path, const std::string& from, const std::string& to) {
  std::string text = ReadText(path);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from;
  WriteText(path, text.replace(at, from.size(), to));
}

void PutU32(const fs::path& path, std::size_t offset, std::uint32_t value) {
  std::string bytes = ReadText(path);
  for (std::size_t i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<char>(value >> (8 * i));
  WriteText(path, bytes);
}

struct WriterRun {
  int exitCode;
  std::string errors;
};

class FormWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string testName = std::string(test->test_suite_name()) + "-" + test->name();
    std::replace(testName.begin(), testName.end(), '/', '-');
    folder_ =
        fs::temp_directory_path() / ("formwriter-" + std::to_string(getpid()) + "-" + testName);
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "out");
    for (const char* name : {"Tiny.project", "Tiny.window", "pixel.bmp"}) {
      fs::copy_file(fs::path(BIRLO_FIXTURES_DIR) / name, folder_ / name);
    }
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path In(const std::string& name) const { return folder_ / name; }
  fs::path Out(const std::string& name) const { return folder_ / "out" / name; }

  WriterRun Write(const std::string& extraOptions = "") const {
    const std::string command =
        std::string("'") + BIRLO_FORMWRITER_PATH + "' --project '" + In("Tiny.project").string() +
        "' --pictures-dir '" + folder_.string() + "' --block '" + Out("Tiny.block").string() +
        "' --assembly '" + Out("Tiny.S").string() + "' --definition '" +
        Out("Tiny.definition").string() + "' --depfile '" + Out("Tiny.d").string() + "' " +
        extraOptions + " 2> '" + In("errors.txt").string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(In("errors.txt"))};
  }

  std::vector<fs::path> Outputs() const {
    return {fs::directory_iterator(folder_ / "out"), fs::directory_iterator()};
  }

  fs::path folder_;
};

TEST_F(FormWriter, WritesWhatTheRuntimeReadsBack) {
  const WriterRun run = Write("--symbol-prefix _ --object-format coff");
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  const std::string block = ReadText(Out("Tiny.block"));
  const std::string definition = ReadText(Out("Tiny.definition"));
  ASSERT_TRUE(block.starts_with(definition));
  const std::span<const std::byte> blockBytes(reinterpret_cast<const std::byte*>(block.data()),
                                              block.size());
  const LocatedProject project =
      LocateProject(blockBytes, definition.size() + 80,
                    {AddressForm::Distance, reinterpret_cast<std::uintptr_t>(blockBytes.data())});
  ASSERT_EQ(project.windows.size(), 1u);
  EXPECT_EQ(project.windows[0].definition.data(), blockBytes.data());
  EXPECT_EQ(project.typeLibrary.description, "A window to test with");
  EXPECT_EQ(project.typeLibrary.versionMajor, 2);
  EXPECT_EQ(project.typeLibrary.versionMinor, 3);

  const WindowDefinition model =
      ReadDefinition(project.windows[0].definition, project.windows[0].identifier);
  EXPECT_EQ(model.window.name, "Tiny");
  EXPECT_EQ(std::get<std::string_view>(model.window.Find(Property::Caption)->value), "Tiny #1");
  ASSERT_EQ(model.controls.size(), 3u);
  EXPECT_EQ(model.controls[1].name, "press");
  EXPECT_EQ(model.controls[1].kind, RecordKind::CommandButton);
  EXPECT_EQ(std::get<Four16>(model.controls[1].Find(Property::Placement)->value),
            (Four16{4080, 30, 4095, 375}));

  const std::string assembly = ReadText(Out("Tiny.S"));
  EXPECT_THAT(assembly, HasSubstr(".section .rdata,\"dr\""));
  EXPECT_THAT(assembly, HasSubstr("\t.globl _birlo_definition_block\n_birlo_definition_block:"));
  EXPECT_THAT(assembly, HasSubstr("\t.globl _Tiny\n_Tiny:"));
  EXPECT_THAT(assembly, HasSubstr(".long _TinyCode - _birlo_definition_block"));
  EXPECT_THAT(assembly, HasSubstr("\t.globl _birlo_definition_block_end\n"
                                  "_birlo_definition_block_end:"));
  EXPECT_THAT(assembly, Not(HasSubstr("GNU-stack")));

  const std::string dependencies = ReadText(Out("Tiny.d"));
  EXPECT_THAT(dependencies, HasSubstr("Tiny.window"));
  EXPECT_THAT(dependencies, HasSubstr("pixel.bmp"));
}

// For 32-bit programs the block's address fields and the window code field become assembler
// expressions that the linker and loader fill with addresses; every other byte comes from the
// block file, which keeps the distances.
TEST_F(FormWriter, WritesAddressesWhereAskedTo) {
  const WriterRun run = Write("--symbol-prefix _ --object-format coff --address-fields addresses");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::size_t definition = ReadText(Out("Tiny.definition")).size();
  const std::size_t block = ReadText(Out("Tiny.block")).size();
  const std::size_t description = definition + 80;
  const std::string file = "\"" + fs::absolute(Out("Tiny.block")).generic_string() + "\", ";
  const auto include = [&](std::size_t from, std::size_t to) {
    return "\t.incbin " + file + std::to_string(from) + ", " + std::to_string(to - from);
  };
  const std::vector<std::string> expected{
      "_birlo_definition_block:",
      include(0, definition + 72),
      "\t.long _birlo_definition_block + 0",
      include(definition + 76, description),
      "_Tiny:",
      include(description, description + 48),
      "\t.long _TinyCode",
      include(description + 52, description + 76),
      "\t.long _birlo_definition_block + " + std::to_string(definition),
      include(description + 80, description + 84),
      "\t.long _birlo_definition_block + " + std::to_string(description + 88),
      include(description + 88, block),
      "_birlo_definition_block_end:",
  };
  std::vector<std::string> written;
  std::istringstream lines(ReadText(Out("Tiny.S")));
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("\t.incbin") || line.starts_with("\t.long") || line.ends_with(":")) {
      written.push_back(line);
    }
  }
  EXPECT_EQ(written, expected);
}

struct BadInput {
  std::string name;
  std::function<void(const fs::path& folder)> spoil;  // the folder of the fixture's copy
  std::vector<std::string> told;                      // fragments of the message
};

void PrintTo(const BadInput& bad, std::ostream* out) {
  *out << bad.name;
}

class FormWriterRefuses : public FormWriter, public ::testing::WithParamInterface<BadInput> {};

TEST_P(FormWriterRefuses, TellingWhereAndWhatAndLeavingNoOutput) {
  // Outputs of an earlier run must not survive a failed one.
  for (const char* name : {"Tiny.block", "Tiny.S", "Tiny.definition", "Tiny.d"}) {
    WriteText(Out(name), "stale");
  }
  GetParam().spoil(folder_);
  const WriterRun run = Write();
  EXPECT_EQ(run.exitCode, 1);
  for (const std::string& fragment : GetParam().told) EXPECT_THAT(run.errors, HasSubstr(fragment));
  EXPECT_THAT(Outputs(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, FormWriterRefuses,
    ::testing::Values(
        BadInput{"MissingPicture",
                 [](const fs::path& folder) { fs::remove(folder / "pixel.bmp"); },
                 {"Tiny.window:24: cannot read the picture", "pixel.bmp"}},
        BadInput{"PictureOfTheWrongSize",
                 [](const fs::path& folder) {
                   Replace(folder / "Tiny.window", "picture width = 1", "picture width = 2");
                 },
                 {"pixel.bmp: byte offset 18: biWidth is 1, but the window's pictures have 2"}},
        BadInput{"PictureOfTheWrongFormat",
                 [](const fs::path& folder) { PutU32(folder / "pixel.bmp", 28, 32); },
                 {"pixel.bmp: byte offset 28: biBitCount is 32, not 24"}},
        BadInput{"UnknownOpcode",
                 [](const fs::path& folder) {
                   Replace(folder / "Tiny.window", "0x04 placement", "0x05 placement");
                 },
                 {"Tiny.window:32: 0x05 is not an opcode of a button"}},
        BadInput{"UnknownEntryName",
                 [](const fs::path& folder) {
                   Replace(folder / "Tiny.window", "0x11 tab position", "0x11 tab order");
                 },
                 {"Tiny.window:34: 0x11 of a button is 'tab position', not 'tab order'"}},
        BadInput{"UnknownRecordKind",
                 [](const fs::path& folder) {
                   Replace(folder / "Tiny.window", "button press", "checkbox press");
                 },
                 {"Tiny.window:30: expected 'key = value' or a record heading"}},
        BadInput{"ValueThatDoesNotFit",
                 [](const fs::path& folder) {
                   Replace(folder / "Tiny.window", "0x12 tab position = 2",
                           "0x12 tab position = 70000");
                 },
                 {"Tiny.window:26: '70000' does not fit in 16 bits"}},
        BadInput{"ControlCountThatDoesNotMatch",
                 [](const fs::path& folder) {
                   Replace(folder / "Tiny.window", "controls = 3", "controls = 4");
                 },
                 {"Tiny.window:7: says 4 controls, but the window lists 3"}},
        BadInput{"DuplicateControlName",
                 [](const fs::path& folder) {
                   Replace(folder / "Tiny.window", "picture box large", "picture box small");
                 },
                 {"Tiny.window:36: 'small' names two controls (first on line 23)"}},
        BadInput{"WindowNamedOtherwise",
                 [](const fs::path& folder) {
                   Replace(folder / "Tiny.project", "window Tiny", "window Small");
                 },
                 {"Tiny.project:7: ", "holds window 'Tiny', not 'Small'"}},
        BadInput{"MissingWindowSource",
                 [](const fs::path& folder) { fs::remove(folder / "Tiny.window"); },
                 {"Tiny.window: cannot be read"}},
        BadInput{
            "AnOutputThatCannotBeWritten",
            [](const fs::path& folder) { fs::create_directory(folder / "out" / "Tiny.S.partial"); },
            {"Tiny.S: cannot be written"}}),
    [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace birlo::definition
