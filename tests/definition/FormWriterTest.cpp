// The built formwriter run on the small fixture project in a temporary folder: what it writes
// reads back through the runtime's walk, and each fault in its input or in what it is asked to
// write is told with the file, the line or byte offset and what is wrong, leaving every file,
// input or earlier output, as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "definition/DefinitionReader.h"
#include "definition/ProjectDescription.h"

namespace birlo::definition {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Reads the file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
  // Binary mode writes bytes such as a prepended byte-order mark unchanged. The temporary stream
  // closes, and so flushes, at the end of the statement.
  std::ofstream(path, std::ios::binary) << text;
}

// Replaces the one occurrence of `from` in the file.
void Replace(const fs::path& path, const std::string& from, const std::string& to) {
  // ASSERT in a void helper returns only from this helper, so a missing or repeated `from` fails
  // the test while the spoiler goes on. Requiring exactly one occurrence keeps each replacement
  // aimed at one known line.
  std::string text = ReadText(path);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from;
  WriteText(path, text.replace(at, from.size(), to));
}

void PutU32(const fs::path& path, std::size_t offset, std::uint32_t value) {
  std::string bytes = ReadText(path);
  // Writes the value little-endian over four bytes; at() throws if the file ends before offset +
  // 4. PutU32(pixel.bmp, 28, 32) puts 0x20 0x00 0x00 0x00 at offsets 28 to 31.
  for (std::size_t i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<char>(value >> (8 * i));
  WriteText(path, bytes);
}

void MakeFifo(const fs::path& path) {
  // mkfifo fails on an existing path, so the fixture's file is removed first; mode 0600 leaves the
  // FIFO to its owner.
  fs::remove(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

// Replaces the file with a link to target.
void LinkTo(const fs::path& path, const fs::path& target) {
  // create_symlink likewise fails on an existing path.
  fs::remove(path);
  fs::create_symlink(target, path);
}

// Every file under the folder by its kind, and a regular file also by its bytes where it is small
// enough to read; links are not followed and nothing else is opened.
std::map<fs::path, std::string> Snapshot(const fs::path& folder, const fs::path& skip) {
  // Keys are paths relative to the folder, so snapshots taken before and after a run compare entry
  // by entry. The iterator does not descend into linked folders by default, so a link to out/ is
  // listed once, as a link. Regular files over 1 MiB are described by size only, which leaves a 1
  // TiB sparse picture unread.
  std::map<fs::path, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path() == skip) continue;
    const fs::file_status status = entry.symlink_status();
    std::string& described = files[fs::relative(entry.path(), folder)];
    // The kind is stored as its number, so a file that turns into a folder or a link also changes
    // its description.
    described = std::to_string(static_cast<int>(status.type()));
    if (fs::is_symlink(status)) {
      described += " to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      const std::uintmax_t size = fs::file_size(entry.path());
      described += " of " + std::to_string(size) + " bytes";
      // 1 << 20 is 1,048,576 bytes, so the sources grown past that bound in the AboveTheBound
      // cases are compared by size alone.
      if (size <= 1 << 20) described += ": " + ReadText(entry.path());
    }
  }
  return files;
}

// The writer's exit code, or -1 when the shell did not exit normally, and all it wrote to standard
// error.
struct WriterRun {
  int exitCode;
  std::string errors;
};

class FormWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named by process id and test, so concurrent test processes and the cases of
    // one parameterized suite never share files. An instantiated suite's name, such as
    // Fixture/FormWriterRefuses, contains '/', which would otherwise make nested folders.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string testName = std::string(test->test_suite_name()) + "-" + test->name();
    std::replace(testName.begin(), testName.end(), '/', '-');
    folder_ =
        fs::temp_directory_path() / ("formwriter-" + std::to_string(getpid()) + "-" + testName);
    // Clears whatever an interrupted earlier run with the same name left behind, so copy_file
    // below never meets an existing file.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "out");
    for (const char* name : {"Tiny.project", "Tiny.window", "pixel.bmp"}) {
      // Tests spoil these copies, never the fixtures themselves.
      fs::copy_file(fs::path(BIRLO_FIXTURES_DIR) / name, folder_ / name);
    }
  }
  // remove_all deletes links, not their targets, so a link to /dev/zero or to out/ is removed
  // without touching what it points to.
  void TearDown() override { fs::remove_all(folder_); }

  fs::path In(const std::string& name) const { return folder_ / name; }
  fs::path Out(const std::string& name) const { return folder_ / "out" / name; }

  // Options given again in extraOptions take the place of the usual ones. The run is bounded, so
  // that a writer that hangs on an input fails the test instead of hanging it.
  WriterRun Write(const std::string& extraOptions = "") const {
    // Every path is single-quoted for the shell. Standard error goes to errors.txt, which sits
    // outside out/ and which Files skips. timeout ends a hung writer after 30 seconds with its own
    // exit code 124, which no test accepts.
    const std::string command =
        std::string("timeout 30 '") + BIRLO_FORMWRITER_PATH + "' --project '" +
        In("Tiny.project").string() + "' --pictures-dir '" + folder_.string() + "' --block '" +
        Out("Tiny.block").string() + "' --assembly '" + Out("Tiny.S").string() +
        "' --definition '" + Out("Tiny.definition").string() + "' --depfile '" +
        Out("Tiny.d").string() + "' " + extraOptions + " 2> '" + In("errors.txt").string() + "'";
    const int status = std::system(command.c_str());
    // A shell that dies from a signal has no exit status, which shows as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(In("errors.txt"))};
  }

  // Every run rewrites errors.txt, so it stays out of the snapshot.
  std::map<fs::path, std::string> Files() const { return Snapshot(folder_, In("errors.txt")); }

  fs::path folder_;
};

TEST_F(FormWriter, WritesWhatTheRuntimeReadsBack) {
  // With the underscore prefix and COFF, the assembly is expected to use .rdata and underscored
  // names and to carry no GNU-stack note.
  const WriterRun run = Write("--symbol-prefix _ --object-format coff");
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  const std::string block = ReadText(Out("Tiny.block"));
  const std::string definition = ReadText(Out("Tiny.definition"));
  // The block starts with the definition's bytes, and the project description begins 80 bytes
  // after them; that is the offset handed to LocateProject.
  ASSERT_TRUE(block.starts_with(definition));
  const std::span<const std::byte> blockBytes(reinterpret_cast<const std::byte*>(block.data()),
                                              block.size());
  // The Distance form, with the block's own address as base, reads the block file's address fields
  // as distances from its first byte.
  const LocatedProject project =
      LocateProject(blockBytes, definition.size() + 80,
                    {AddressForm::Distance, reinterpret_cast<std::uintptr_t>(blockBytes.data())});
  ASSERT_EQ(project.windows.size(), 1u);
  // Pointer equality shows that the located definition is a view into the block at its first byte,
  // not a copy.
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
            (Four16{1080, 30, 4095, 375}));

  const std::string assembly = ReadText(Out("Tiny.S"));
  EXPECT_THAT(assembly, HasSubstr(".section .rdata,\"dr\""));
  EXPECT_THAT(assembly, HasSubstr("\t.globl _birlo_definition_block\n_birlo_definition_block:"));
  EXPECT_THAT(assembly, HasSubstr("\t.globl _Tiny\n_Tiny:"));
  EXPECT_THAT(assembly, HasSubstr(".long _TinyCode - _birlo_definition_block"));
  EXPECT_THAT(assembly, HasSubstr("\t.globl _birlo_definition_block_end\n"
                                  "_birlo_definition_block_end:"));
  EXPECT_THAT(assembly, Not(HasSubstr("GNU-stack")));

  const std::string dependencies = ReadText(Out("Tiny.d"));
  // The depfile must list both the window source and the picture that the run reads.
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
  // As in the first test, the description starts 80 bytes after the definition. Each expected
  // .long replaces one 4-byte field, and the next .incbin resumes four bytes later.
  const std::size_t description = definition + 80;
  const std::string file = "\"" + fs::absolute(Out("Tiny.block")).generic_string() + "\", ";
  // include(from, to) is given as a start and a length and copies the bytes from `from` up to, but
  // not including, `to`: include(0, definition + 72) takes the first definition + 72 bytes.
  const auto include = [&](std::size_t from, std::size_t to) {
    return "\t.incbin " + file + std::to_string(from) + ", " + std::to_string(to - from);
  };
  // The four address fields sit at definition + 72, description + 48, description + 76 and
  // description + 84. The window code field at description + 48 becomes the code symbol itself.
  // The other three become the block symbol plus the distance the block file keeps there: 0,
  // definition and description + 88.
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
    // Only data lines and labels are compared, so section and .globl lines may change, but the
    // order and content of every copied or computed field may not.
    if (line.starts_with("\t.incbin") || line.starts_with("\t.long") || line.ends_with(":")) {
      written.push_back(line);
    }
  }
  EXPECT_EQ(written, expected);
}

// One refused case: how to spoil the copied fixture, the fragments expected on standard error, and
// any extra options.
struct BadInput {
  std::string name;
  std::function<void(const fs::path& folder)> spoil;  // the folder of the fixture's copy
  std::vector<std::string> told;                      // fragments of the message
  std::string options = "";  // more options for the run; "@" stands for the folder
};

// gtest prints a failing case's parameter through this, showing its name instead of the struct's
// raw bytes.
void PrintTo(const BadInput& bad, std::ostream* out) {
  *out << bad.name;
}

class FormWriterRefuses : public FormWriter, public ::testing::WithParamInterface<BadInput> {};

TEST_P(FormWriterRefuses, TellingWhereAndWhatAndLeavingEveryFileAsItWas) {
  // The outputs of an earlier good run must survive a failed one, byte for byte.
  const WriterRun good = Write();
  ASSERT_EQ(good.exitCode, 0) << good.errors;
  GetParam().spoil(folder_);
  std::string options = GetParam().options;
  // Each '@' becomes the folder. The search resumes after the inserted path, so an '@' inside the
  // folder's own path is not replaced again.
  for (std::size_t at = options.find('@'); at != std::string::npos; at = options.find('@', at)) {
    options.replace(at, 1, folder_.string());
    at += folder_.string().size();
  }
  // Taken after the spoiling, so the comparison covers only what the failed run itself does.
  const auto before = Files();

  const WriterRun run = Write(options);
  // Exactly 1: a crash, a signal or the timeout's 124 fails here even when the message matches.
  EXPECT_EQ(run.exitCode, 1);
  for (const std::string& fragment : GetParam().told) EXPECT_THAT(run.errors, HasSubstr(fragment));
  // The whole folder must match by kind, size and, where small, bytes, covering inputs, earlier
  // outputs and links alike.
  EXPECT_EQ(Files(), before);
}

// Appends '#' and then `bytes` copies of 'x', bytes + 1 in all. With 3 the 58-byte picture grows
// to 62 bytes, and with 1 << 20 a source passes 1,048,576 bytes.
const auto kAppendComment = [](const std::string& file, std::size_t bytes) {
  return [=](const fs::path& folder) {
    std::ofstream(folder / file, std::ios::binary | std::ios::app)
        << "#" << std::string(bytes, 'x');
  };
};

INSTANTIATE_TEST_SUITE_P(
    Fixture, FormWriterRefuses,
    ::testing::Values(
        BadInput{"MissingPicture",
                 [](const fs::path& folder) { fs::remove(folder / "pixel.bmp"); },
                 {"Tiny.window:21: cannot read the picture", "pixel.bmp"}},
        BadInput{"PictureOfTheWrongSize",
                 [](const fs::path& folder) {
                   // The window now expects pictures two pixels wide, while pixel.bmp stays one
                   // pixel wide.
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
                 {"Tiny.window:29: 0x05 is not an opcode of a button"}},
        BadInput{"UnknownEntryName",
                 [](const fs::path& folder) {
                   Replace(folder / "Tiny.window", "0x11 tab position", "0x11 tab order");
                 },
                 {"Tiny.window:31: 0x11 of a button is 'tab position', not 'tab order'"}},
        BadInput{"UnknownRecordKind",
                 [](const fs::path& folder) {
                   Replace(folder / "Tiny.window", "button press", "checkbox press");
                 },
                 {"Tiny.window:27: expected 'key = value' or a record heading"}},
        BadInput{"ValueThatDoesNotFit",
                 [](const fs::path& folder) {
                   // 70000 is past 65535, the largest 16-bit value.
                   Replace(folder / "Tiny.window", "0x12 tab position = 2",
                           "0x12 tab position = 70000");
                 },
                 {"Tiny.window:23: '70000' does not fit in 16 bits"}},
        BadInput{"MoreControlsThanTheCountHolds",
                 [](const fs::path& folder) {
                   // Tiny's 3 controls and 253 more: the 256th is one too many for 8 bits.
                   std::ofstream source(folder / "Tiny.window", std::ios::app);
                   // Tiny already has 3 controls, so extra253 is the 256th; it is the last
                   // appended line, which the message gives as Tiny.window:291.
                   for (int extra = 1; extra <= 253; ++extra) {
                     source << "picture box extra" << extra << "\n";
                   }
                 },
                 {"Tiny.window:291: a window holds at most 255 controls"}},
        BadInput{"DuplicateControlName",
                 [](const fs::path& folder) {
                   // Renaming large to small gives two controls the same name; the message points
                   // back to the first one.
                   Replace(folder / "Tiny.window", "picture box large", "picture box small");
                 },
                 {"Tiny.window:33: 'small' names two controls (first on line 20)"}},
        BadInput{"EmptyClientArea",
                 [](const fs::path& folder) {
                   Replace(folder / "Tiny.window", "client area = 45, 435, 1500, 1500",
                           "client area = 45, 435, 0, 1500");
                 },
                 {"Tiny.window:18: client area width is 0 twips (0 pixels): the client area "
                  "would show no pixel"}},
        BadInput{"ClientAreaPastTheLargestPixel",
                 [](const fs::path& folder) {
                   // 0x7FFFFFFF appears in the message in decimal, as 2147483647 twips.
                   Replace(folder / "Tiny.window", "client area = 45, 435, 1500, 1500",
                           "client area = 45, 435, 1500, 0x7FFFFFFF");
                 },
                 {"Tiny.window:18: client area height is 2147483647 twips", "past 32767"}},
        BadInput{"EmptyControl",
                 [](const fs::path& folder) {
                   // The messages show 15 twips to a pixel (1,500 twips are 100 pixels), so a
                   // width of 14 twips rounds down to 0 pixels.
                   Replace(folder / "Tiny.window", "placement = 15, 15, 15, 15",
                           "placement = 15, 15, 14, 15");
                 },
                 {"Tiny.window:22: placement width of picture box small is 14 twips (0 pixels)"}},
        BadInput{"ControlWhollyOutside",
                 [](const fs::path& folder) {
                   // 0xFFFF is 65,535 twips, or 4,369 pixels at 15 twips each, well past the
                   // 1,500-twip client area.
                   Replace(folder / "Tiny.window", "placement = 1080, 30,",
                           "placement = 0xFFFF, 30,");
                 },
                 {"Tiny.window:29: placement left of button press is 65535 twips (4369 pixels), "
                  "past the client area's width of 1500 twips (100 pixels)"}},
        BadInput{"WindowNamedOtherwise",
                 [](const fs::path& folder) {
                   // The project now asks for a window named Small, while Tiny.window holds Tiny.
                   Replace(folder / "Tiny.project", "window Tiny", "window Small");
                 },
                 {"Tiny.project:6: ", "holds window 'Tiny', not 'Small'"}},
        BadInput{"MissingWindowSource",
                 [](const fs::path& folder) { fs::remove(folder / "Tiny.window"); },
                 {"Tiny.window: cannot be read"}},
        BadInput{"WindowSourceLinkedToDevZero",
                 [](const fs::path& folder) { LinkTo(folder / "Tiny.window", "/dev/zero"); },
                 {"Tiny.window: cannot be read: it is a character device, not a regular file"}},
        BadInput{"WindowSourceThatIsAFifo",
                 [](const fs::path& folder) { MakeFifo(folder / "Tiny.window"); },
                 {"Tiny.window: cannot be read: it is a FIFO, not a regular file"}},
        BadInput{"WindowSourceThatIsAFolder",
                 [](const fs::path& folder) {
                   // The file is removed first, since create_directory cannot replace it.
                   fs::remove(folder / "Tiny.window");
                   fs::create_directory(folder / "Tiny.window");
                 },
                 {"Tiny.window: cannot be read: it is a folder, not a regular file"}},
        BadInput{"WindowSourceAboveTheBound",
                 kAppendComment("Tiny.window", 1 << 20),
                 {"Tiny.window: cannot be read: it is ",
                  " bytes, more than a source may hold (1048576 bytes)"}},
        BadInput{"ProjectAboveTheBound",
                 kAppendComment("Tiny.project", 1 << 20),
                 {"Tiny.project: cannot be read: it is ",
                  " bytes, more than a source may hold (1048576 bytes)"}},
        BadInput{"HugeSparsePicture",
                 [](const fs::path& folder) {
                   // resize_file makes a sparse file of 2^40 = 1,099,511,627,776 bytes without
                   // writing them; Snapshot records only its size.
                   fs::resize_file(folder / "pixel.bmp", std::uintmax_t{1} << 40);
                 },
                 {"Tiny.window:21: cannot read the picture ",
                  "pixel.bmp: it is 1099511627776 bytes, more than a stored picture may hold "
                  "(805306422 bytes)"}},
        BadInput{"PictureLongerThanItsHeaderSays",
                 [](const fs::path& folder) { kAppendComment("pixel.bmp", 3)(folder); },
                 {"pixel.bmp: byte offset 2: bfSize is 58, but the file is 62 bytes"}},
        BadInput{"PictureLargerThanTheWindowsPictures",
                 [](const fs::path& folder) {
                   // The file and its bfSize field both become 67,108,864 bytes, so length and
                   // header agree, and only the size a 1 x 1 picture needs is left to refuse it.
                   fs::resize_file(folder / "pixel.bmp", 64 << 20);
                   PutU32(folder / "pixel.bmp", 2, 64 << 20);
                 },
                 {"pixel.bmp: byte offset 2: bfSize is 67108864, but a 1 x 1 picture of 24 bits "
                  "a pixel is 58 bytes"}},
        BadInput{"PictureShorterThanItsHeaders",
                 [](const fs::path& folder) { fs::resize_file(folder / "pixel.bmp", 53); },
                 {"pixel.bmp: is 53 bytes, too short for a bitmap's headers (54 bytes)"}},
        BadInput{"PictureThatIsAFifo",
                 [](const fs::path& folder) { MakeFifo(folder / "pixel.bmp"); },
                 {"Tiny.window:21: cannot read the picture ",
                  "pixel.bmp: it is a FIFO, not a regular file"}}),
    [](const auto& testCase) { return testCase.param.name; });

// Outputs that name an input, another output or something that is no file to write: refused
// before anything is read, with the option and the path named.
INSTANTIATE_TEST_SUITE_P(
    Outputs, FormWriterRefuses,
    ::testing::Values(
        BadInput{"DefinitionIsTheWindowSource",
                 [](const fs::path& folder) { fs::remove(folder / "pixel.bmp"); },
                 {"Tiny.window: --definition names the window source (",
                  "Tiny.window), which this run reads"},
                 "--definition @/Tiny.window"},
        BadInput{"DepfileIsAPicture",
                 [](const fs::path&) {},
                 {"pixel.bmp: --depfile names the picture pixel.bmp (", "which this run reads"},
                 "--depfile @/pixel.bmp"},
        BadInput{"BlockIsTheProjectSpeltOtherwise",
                 [](const fs::path&) {},
                 {"out/../Tiny.project: --block names the project file (", "which this run reads"},
                 "--block @/out/../Tiny.project"},
        BadInput{"DepfileIsALinkToTheWindowSource",
                 [](const fs::path& folder) {
                   // A link in out/ pointing to the window source; only resolving the link shows
                   // that this output is an input.
                   fs::create_symlink(folder / "Tiny.window", folder / "out" / "link.d");
                 },
                 {"link.d: --depfile names the window source (", "which this run reads"},
                 "--depfile @/out/link.d"},
        BadInput{"AnEmptyFolder",
                 [](const fs::path& folder) { fs::create_directory(folder / "out" / "empty"); },
                 {"out/empty: --assembly names a folder, not a file to write"},
                 "--assembly @/out/empty"},
        BadInput{"AFifo",
                 [](const fs::path& folder) { MakeFifo(folder / "out" / "pipe"); },
                 {"out/pipe: --depfile names a FIFO, not a regular file it may replace"},
                 "--depfile @/out/pipe"},
        BadInput{"TwoOutputsOneFile",
                 [](const fs::path&) {},
                 {"out/Tiny.block: --depfile names the same file as --block ("},
                 "--depfile @/out/Tiny.block"},
        BadInput{"TwoOutputsOneFileSpeltOtherwise",
                 [](const fs::path&) {},
                 {"out/./Tiny.block: --definition names the same file as --block ("},
                 "--definition @/out/./Tiny.block"},
        BadInput{
            "TwoOutputsOneFileThroughALinkedFolder",
            [](const fs::path& folder) { fs::create_symlink(folder / "out", folder / "alias"); },
            {"alias/Tiny.S: --depfile names the same file as --assembly ("},
            "--depfile @/alias/Tiny.S"},
        BadInput{
            "TwoNewOutputsOneFileThroughALinkedFolder",
            [](const fs::path& folder) { fs::create_symlink(folder / "out", folder / "alias"); },
            {"alias/New: --depfile names the same file as --definition ("},
            "--definition @/out/New --depfile @/alias/New"},
        BadInput{"AnOutputThatCannotBeWritten",
                 [](const fs::path&) {},
                 {"missing/Tiny.d: cannot be written: No such file or directory"},
                 "--depfile @/missing/Tiny.d"}),
    [](const auto& testCase) { return testCase.param.name; });

// Some editors begin a UTF-8 file with a byte-order mark; it changes no byte that is written.
TEST_F(FormWriter, SkipsAByteOrderMarkAtTheStartOfASource) {
  // The outputs written from sources without byte-order marks serve as the reference.
  ASSERT_EQ(Write().exitCode, 0);
  const auto withoutMarks = Files();
  for (const char* source : {"Tiny.project", "Tiny.window"}) {
    // EF BB BF is the UTF-8 byte-order mark, prepended to both sources.
    WriteText(In(source), "\xEF\xBB\xBF" + ReadText(In(source)));
  }

  const WriterRun run = Write();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  for (const char* output : {"Tiny.block", "Tiny.S", "Tiny.definition", "Tiny.d"}) {
    const fs::path name = fs::path("out") / output;
    // Compares each output's snapshot description (kind, size and bytes) with the one from the
    // unmarked run.
    EXPECT_EQ(Files().at(name), withoutMarks.at(name)) << name;
  }
}

}  // namespace
}  // namespace birlo::definition
