// The built Linux program, copied with one field of its stored block spoiled as a damaged copy on
// disk would be: an address that leads out of the block, or a window that cannot be shown. It
// ends with a message naming the field and exit status 2, never by a signal, never by following
// the field and never by running on with no window to close. Run on Qt's offscreen platform
// without an X display.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "EmbeddedProgram.h"
#include "Form1Layout.h"
#include "Refusal.h"

namespace birlo::definition::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr std::size_t kRow = kDefinitionSize;
constexpr std::size_t kDescription = kRow + 80;

std::vector<std::byte> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::byte> out(bytes.size());
  std::transform(bytes.begin(), bytes.end(), out.begin(), [](char c) { return std::byte(c); });
  return out;
}

void WriteFile(const fs::path& path, const std::vector<std::byte>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

struct Ending {
  bool exited = false;
  int status = 0;  // the exit status, or the signal
  std::string errors;
};

// Runs the program with only QT_QPA_PLATFORM=offscreen in its environment and its standard error
// in a file; kills it if it has not ended within half a minute.
Ending RunToItsEnd(const fs::path& program, const fs::path& errorFile) {
  const pid_t child = fork();
  if (child == 0) {
    const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    char offscreen[] = "QT_QPA_PLATFORM=offscreen";
    char* const environment[] = {offscreen, nullptr};
    execve(program.c_str(), argv, environment);
    _exit(127);
  }
  int wait = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (waitpid(child, &wait, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &wait, 0);
      ADD_FAILURE() << "the program ran on for half a minute";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Ending ending;
  ending.exited = WIFEXITED(wait);
  ending.status = ending.exited ? WEXITSTATUS(wait) : WTERMSIG(wait);
  const std::vector<std::byte> errors = ReadFile(errorFile);
  std::transform(errors.begin(), errors.end(), std::back_inserter(ending.errors),
                 [](std::byte b) { return static_cast<char>(b); });
  return ending;
}

struct DamagedField {
  std::string name;
  std::size_t offset;  // in the block
  std::uint32_t value;
  std::size_t size;  // of the field, in bytes
  std::string told;
};

void PrintTo(const DamagedField& damaged, std::ostream* out) {
  *out << damaged.name;
}

class DamagedProgram : public ::testing::TestWithParam<DamagedField> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("birlo-damaged-" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

// The block lies in the program file as it lies in this test's own image, but for the window
// code field, which the linker fills; its first bytes find it.
TEST_P(DamagedProgram, EndsWithAMessageNamingTheField) {
  std::vector<std::byte> program = ReadFile(BIRLO_PROGRAM_PATH);
  const std::span<const std::byte> block = Project1Program().block;
  const auto found =
      std::search(program.begin(), program.end(), block.begin(), block.begin() + 4096);
  ASSERT_NE(found, program.end()) << "the block is not in the program file";
  const auto blockAt = static_cast<std::size_t>(found - program.begin());
  ASSERT_EQ(U32At(program, blockAt + kDescription), U32At(block, kDescription));  // "BPD1"

  const DamagedField& damaged = GetParam();
  PutLittleEndian(program, blockAt + damaged.offset, damaged.value, damaged.size);
  const fs::path copy = folder_ / "Birlo";
  WriteFile(copy, program);
  fs::permissions(copy, fs::perms::owner_all);

  const Ending ending = RunToItsEnd(copy, folder_ / "errors.txt");
  EXPECT_TRUE(ending.exited) << "ended by signal " << ending.status << "; " << ending.errors;
  EXPECT_EQ(ending.status, 2) << ending.errors;
  EXPECT_THAT(ending.errors, HasSubstr("Birlo cannot start: " + damaged.told));
}

constexpr std::uint32_t kFarAway = 0x7ffffff0;
// The definition opens the block: these are offsets in both.
constexpr std::size_t kClientWidth = 151;
constexpr std::size_t kClientHeight = 155;
constexpr std::size_t kOffnappyLeft = 1'621'887;

INSTANTIATE_TEST_SUITE_P(
    Birlo, DamagedProgram,
    ::testing::Values(DamagedField{"WindowCodeFarAway", kDescription + 48, kFarAway, 4,
                                   "window code address of the project description at offset 48"},
                      DamagedField{"WindowCodeIntoTheBlock", kDescription + 48, 8, 4,
                                   "window code address of the project description at offset 48"},
                      DamagedField{"TypeLibraryFarAway", kDescription + 84, kFarAway, 4,
                                   "type-library address of the project description at offset 84"},
                      DamagedField{"TableFarAway", kDescription + 76, kFarAway, 4,
                                   "table address of the project description at offset 76"},
                      DamagedField{
                          "DefinitionFarAway", kRow + 72, kFarAway, 4,
                          "definition address of row 1 of the table of windows at offset 72"},
                      DamagedField{"ClientWidthZero", kClientWidth, 0, 4,
                                   "client area width of the window at offset 151"},
                      DamagedField{"ClientHeightPastTheLargestPixel", kClientHeight, 0x7fffffff, 4,
                                   "client area height of the window at offset 155"},
                      DamagedField{"OffnappyFarRight", kOffnappyLeft, 0xffff, 2,
                                   "placement left of control 3 at offset 1621887"}),
    [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace birlo::definition::testing
