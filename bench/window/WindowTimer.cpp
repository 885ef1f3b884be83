// Times programs that show Birlo's window from outside, under an X server: start-up from exec to
// the first frame with the fully dressed picture in pic, peak memory after start-up and after the
// presses, and each press of "Take off Top" from the click to the frame that shows the new
// picture. The programs run interleaved, one after the other, pair after pair; every run prints
// one CSV line.

#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "OutfitProbes.h"
#include "ProgramRun.h"
#include "ScreenWatch.h"

namespace birlo::bench {
namespace {

using namespace std::chrono_literals;

// The window as both programs lay it out, in pixels of the client area.
constexpr int kPicLeft = 8;
constexpr int kPicTop = 8;
constexpr int kPicWidth = 545;
constexpr int kPicHeight = 497;
constexpr int kButtonsLeft = 272;
constexpr int kButtonsTop = 424;  // offtop's, the highest
constexpr int kButtonWidth = 273;
constexpr int kButtonHeight = 25;
// This is offtop's centre: 272 + 273/2 = 408 across and 424 + 25/2 = 436 down, with integer
// division.
constexpr int kOfftopCentreX = kButtonsLeft + kButtonWidth / 2;
constexpr int kOfftopCentreY = kButtonsTop + kButtonHeight / 2;

// Long enough for a program's late start-up work (and the kernel's accounting of it) to settle.
constexpr auto kSettle = 300ms;
// The wait after moving the pointer lets the move be handled before the first click is timed.
constexpr auto kHoverSettle = 100ms;
constexpr auto kBetweenPresses = 5ms;
// These are the deadlines for the first dressed frame, for each press's repaint and for the exit
// after closing; missing any of them throws.
constexpr auto kStartupPatience = 30s;
constexpr auto kPressPatience = 5s;
constexpr auto kClosePatience = 5s;

struct Options {
  std::filesystem::path pictures;
  // By default there are 15 measured runs of each program and 100 presses a run.
  int pairs = 15;
  int presses = 100;
  std::filesystem::path log = "/dev/null";
  // Names are paired with program paths in command-line order, which is also the order of runs
  // within each pair.
  std::vector<std::pair<std::string, std::filesystem::path>> programs;
};

struct Looks {
  std::vector<Probe> dressed;  // pic shows bottomtop's picture
  std::vector<Probe> topless;  // pic shows bottoms's picture
};

struct RunResult {
  double startupMs = 0;
  double startupProcessorMs = 0;
  MemoryReading afterStartup;
  MemoryReading afterPresses;
  std::vector<double> pressMs;
};

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// Sorts a copy; an even count averages the two middle values, so {1, 2, 4, 9} gives 3, and an
// empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Looks ChooseLooks(const std::filesystem::path& pictures) {
  const BitmapPixels bottomtop(pictures / "bottomtop.bmp");
  const BitmapPixels bottoms(pictures / "bottoms.bmp");
  Looks looks;
  // Probes must avoid the buttons, which start at (272, 424) in the window and so at (264, 416) in
  // pic's own coordinates.
  looks.dressed = ChooseProbes(bottomtop, bottoms, kPicWidth, kPicHeight, kButtonsLeft - kPicLeft,
                               kButtonsTop - kPicTop);
  // The topless look reuses the same points with the colours swapped, so one choice of probes
  // tells the two pictures apart both ways.
  for (const Probe& probe : looks.dressed) {
    looks.topless.push_back({probe.x, probe.y, probe.otherwise, probe.shown});
  }
  return looks;
}

RunResult MeasureRun(ScreenWatch& screen, const Looks& looks, const Options& options,
                     const std::filesystem::path& program,
                     const std::filesystem::path& runtimeFolder) {
  RunResult result;
  // A window from the previous run must not be read in place of this program's window.
  screen.ForgetWindow();
  // The clock starts before the spawn, so start-up covers exec and everything up to the first
  // matching frame.
  const Clock::time_point start = Clock::now();
  ProgramRun run(program, runtimeFolder, options.log);
  // This is passed to every wait, so a program that dies ends the wait at once instead of at the
  // deadline.
  const auto running = [&run] { return run.Running(); };
  const std::optional<Clock::time_point> shown =
      screen.WaitUntilShown(looks.dressed, kPicLeft, kPicTop, start + kStartupPatience, running);
  if (!shown) throw std::runtime_error(program.string() + " never showed the dressed figure");
  result.startupMs = Milliseconds(*shown - start);
  result.startupProcessorMs = Milliseconds(run.ProcessorTime());

  std::this_thread::sleep_for(kSettle);
  result.afterStartup = run.Memory();

  screen.MovePointer(kOfftopCentreX, kOfftopCentreY);
  std::this_thread::sleep_for(kHoverSettle);
  for (int press = 0; press < options.presses; ++press) {
    // The first press takes the top off, so even presses expect the topless look and odd presses
    // the dressed look again.
    const std::vector<Probe>& expected = press % 2 == 0 ? looks.topless : looks.dressed;
    // Timing starts just before the synthetic click, because Click only flushes and does not wait
    // for the program.
    const Clock::time_point click = Clock::now();
    screen.Click();
    const std::optional<Clock::time_point> repainted =
        screen.WaitUntilShown(expected, kPicLeft, kPicTop, click + kPressPatience, running);
    if (!repainted) {
      throw std::runtime_error(program.string() + " showed no new picture after press " +
                               std::to_string(press + 1));
    }
    result.pressMs.push_back(Milliseconds(*repainted - click));
    std::this_thread::sleep_for(kBetweenPresses);
  }

  std::this_thread::sleep_for(kSettle);
  result.afterPresses = run.Memory();
  screen.Close();
  const std::optional<int> exitStatus = run.WaitForExit(kClosePatience);
  // An empty optional compares unequal to 0, so a program that had to be killed fails here just as
  // one exiting non-zero does.
  if (exitStatus != 0) {
    throw std::runtime_error(program.string() +
                             (exitStatus ? " ended with status " + std::to_string(*exitStatus)
                                         : " did not end when closed"));
  }
  return result;
}

void PrintHeader() {
  std::printf(
      "program,pair,presses,startup_ms,startup_cpu_ms,peak_rss_startup_kib,anon_startup_kib,file_"
      "startup_kib,"
      "peak_rss_presses_kib,anon_presses_kib,file_presses_kib,click_to_frame_median_ms,"
      "click_to_frame_min_ms,click_to_frame_max_ms\n");
}

void PrintRow(const std::string& name, int pair, const RunResult& result) {
  // pressMs is never empty here, because presses is at least 1, so minmax always has values.
  const auto [fastest, slowest] = std::ranges::minmax(result.pressMs);
  std::printf("%s,%d,%zu,%.3f,%.3f,%llu,%llu,%llu,%llu,%llu,%llu,%.4f,%.4f,%.4f\n", name.c_str(),
              pair, result.pressMs.size(), result.startupMs, result.startupProcessorMs,
              static_cast<unsigned long long>(result.afterStartup.peakResidentKiB),
              static_cast<unsigned long long>(result.afterStartup.anonymousKiB),
              static_cast<unsigned long long>(result.afterStartup.fileKiB),
              static_cast<unsigned long long>(result.afterPresses.peakResidentKiB),
              static_cast<unsigned long long>(result.afterPresses.anonymousKiB),
              static_cast<unsigned long long>(result.afterPresses.fileKiB), Median(result.pressMs),
              fastest, slowest);
  // Flushed for every row, so each row appears as soon as its run ends, even when stdout is a
  // pipe.
  std::fflush(stdout);
}

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: birlo_window_timer --pictures DIR [--pairs N] [--presses N] [--log FILE]\n"
               "                          NAME=PROGRAM NAME=PROGRAM...\n"
               "Runs the programs in turn, pair after pair, after one unmeasured warm-up run of\n"
               "each, and prints one CSV line per measured run. Needs DISPLAY.\n");
  // Status 2 marks a usage error, which keeps it apart from status 1 for a failed run.
  std::exit(2);
}

[[noreturn]] void RefuseArgument(const std::string& argument, const std::string& why) {
  std::fprintf(stderr, "birlo_window_timer: %s %s\n", argument.c_str(), why.c_str());
  Usage();
}

int ParseCount(const std::string& argument, const std::string& value) {
  int count = 0;
  const char* const end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, count);
  // Rejects trailing characters, overflow and values below 1: "12x", "0" and "-3" all fail.
  if (error != std::errc() || stop != end || count < 1) {
    RefuseArgument(argument, "needs a whole number of at least 1, not \"" + value + "\"");
  }
  return count;
}

Options ParseOptions(int argc, char* argv[]) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // Moves i past the value it takes, so the loop's own ++i then reaches the next argument.
    const auto value = [&]() -> std::string {
      if (++i >= argc) RefuseArgument(argument, "needs a value");
      return argv[i];
    };
    if (argument == "--pictures") {
      options.pictures = value();
    } else if (argument == "--pairs") {
      options.pairs = ParseCount(argument, value());
    } else if (argument == "--presses") {
      options.presses = ParseCount(argument, value());
    } else if (argument == "--log") {
      options.log = value();
    } else if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
      options.programs.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
    } else {
      RefuseArgument(argument, "is not an option or a NAME=PROGRAM");
    }
  }
  if (options.pictures.empty()) RefuseArgument("--pictures", "is missing");
  if (options.programs.empty()) RefuseArgument("NAME=PROGRAM", "is missing");
  return options;
}

std::filesystem::path MakeRuntimeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "birlo-bench-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place and makes a folder only its owner can use; every run
  // shares that folder as XDG_RUNTIME_DIR.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a runtime folder");
  return pattern;
}

int Run(const Options& options) {
  const Looks looks = ChooseLooks(options.pictures);
  for (const Probe& probe : looks.dressed) {
    std::fprintf(stderr, "probe at (%d, %d) of pic\n", probe.x, probe.y);
  }
  const std::filesystem::path runtimeFolder = MakeRuntimeFolder();
  ScreenWatch screen;
  for (const auto& [name, program] : options.programs) {
    std::fprintf(stderr, "warm-up run of %s\n", name.c_str());
    // Warm-up results are thrown away, but a failure in a warm-up still throws and ends
    // everything.
    MeasureRun(screen, looks, options, program, runtimeFolder);
  }
  PrintHeader();
  for (int pair = 1; pair <= options.pairs; ++pair) {
    std::fprintf(stderr, "pair %d of %d\n", pair, options.pairs);
    for (const auto& [name, program] : options.programs) {
      PrintRow(name, pair, MeasureRun(screen, looks, options, program, runtimeFolder));
    }
  }
  // Reached only when every run succeeded; a thrown error leaves the folder behind.
  std::filesystem::remove_all(runtimeFolder);
  return 0;
}

}  // namespace
}  // namespace birlo::bench

int main(int argc, char* argv[]) {
  try {
    // An error thrown anywhere in the runs prints one line and gives status 1.
    return birlo::bench::Run(birlo::bench::ParseOptions(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "birlo_window_timer: %s\n", error.what());
    return 1;
  }
}
