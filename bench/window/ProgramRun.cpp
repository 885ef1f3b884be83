/*
 * Starts a program with posix_spawn under a fixed environment, with input from /dev/null and both
 * output streams appended to the log. Running reaps the child without blocking and caches its exit
 * status. WaitForExit polls Running, and the destructor checks it before killing. Memory and
 * ProcessorTime read /proc while the process exists.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace birlo::bench {
namespace {

// Parses the number after the field's name, skipping the spaces before it; a field that is absent
// reads as 0.
std::uint64_t KiBField(const std::string& status, std::string_view name) {
  const std::size_t at = status.find(name);
  if (at == std::string::npos) return 0;
  return std::stoull(status.substr(at + name.size()));
}

std::string Inherited(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  return value == nullptr ? otherwise : value;
}

std::string EnvironmentEntry(std::string_view name, const std::string& value) {
  return std::string(name) + "=" + value;
}

}  // namespace

ProgramRun::ProgramRun(const std::filesystem::path& program,
                       const std::filesystem::path& runtimeFolder,
                       const std::filesystem::path& log) {
  // Only these six variables reach the child: an unset DISPLAY or XAUTHORITY passes as empty, and
  // an unset HOME passes as /.
  std::vector<std::string> environment{
      EnvironmentEntry("DISPLAY", Inherited("DISPLAY", "")),
      EnvironmentEntry("XAUTHORITY", Inherited("XAUTHORITY", "")),
      EnvironmentEntry("HOME", Inherited("HOME", "/")),
      EnvironmentEntry("XDG_RUNTIME_DIR", runtimeFolder.string()),
      EnvironmentEntry("LANG", "C.UTF-8"),
      EnvironmentEntry("QT_QPA_PLATFORM", "xcb"),
  };
  // These pointers point into environment's strings, so that vector must stay alive until
  // posix_spawn returns.
  std::vector<char*> environmentPointers;
  for (std::string& entry : environment) environmentPointers.push_back(entry.data());
  environmentPointers.push_back(nullptr);
  std::string programPath = program.string();
  char* arguments[] = {programPath.data(), nullptr};

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Descriptor 1 is opened on the log first, so duplicating it onto 2 sends error output to the
  // same file.
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  const int failed = posix_spawn(&pid_, programPath.c_str(), &files, nullptr, arguments,
                                 environmentPointers.data());
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) throw std::runtime_error("cannot start " + programPath);
}

ProgramRun::~ProgramRun() {
  // Only a child that has not yet been reaped is killed and waited for, so a finished run leaves
  // no zombie and no signal goes to a reused process id.
  if (Running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool ProgramRun::Running() {
  if (exitStatus_) return false;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child lives; any result other than the pid counts as
  // still running.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  // A child ended by a signal is reported in shell style, so SIGKILL (9) gives 137.
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

MemoryReading ProgramRun::Memory() const {
  std::ifstream file("/proc/" + std::to_string(pid_) + "/status");
  const std::string status((std::istreambuf_iterator<char>(file)), {});
  return {KiBField(status, "VmHWM:"), KiBField(status, "RssAnon:"), KiBField(status, "RssFile:")};
}

std::chrono::nanoseconds ProgramRun::ProcessorTime() const {
  // schedstat's first field is the thread's time on a processor, in nanoseconds.
  std::chrono::nanoseconds total{0};
  std::error_code ignored;
  for (const auto& thread :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task", ignored)) {
    std::ifstream schedstat(thread.path() / "schedstat");
    long long onProcessor = 0;
    if (schedstat >> onProcessor) total += std::chrono::nanoseconds(onProcessor);
  }
  return total;
}

std::optional<int> ProgramRun::WaitForExit(std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (Running()) {
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return exitStatus_;
}

}  // namespace birlo::bench
