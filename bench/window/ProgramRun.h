#pragma once
// One run of a measured program: started with a fixed environment, watched through /proc for its
// memory, and ended.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace birlo::bench {

struct MemoryReading {
  std::uint64_t peakResidentKiB = 0;  // VmHWM: the most ever resident
  std::uint64_t anonymousKiB = 0;     // RssAnon now: the heap, stacks and copied data
  std::uint64_t fileKiB = 0;          // RssFile now: pages of the binary and its libraries
};

class ProgramRun {
 public:
  // Starts the program with only the display and its authority, the home folder, a private
  // runtime folder and a neutral locale in its environment; its output goes to the log.
  ProgramRun(const std::filesystem::path& program, const std::filesystem::path& runtimeFolder,
             const std::filesystem::path& log);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool Running();
  MemoryReading Memory() const;

  // The processor time that all the program's threads have had so far.
  std::chrono::nanoseconds ProcessorTime() const;

  // Waits for the program to end by itself; its exit status, or nothing if it had to be killed.
  std::optional<int> WaitForExit(std::chrono::milliseconds patience);

 private:
  pid_t pid_;
  std::optional<int> exitStatus_;
};

}  // namespace birlo::bench
