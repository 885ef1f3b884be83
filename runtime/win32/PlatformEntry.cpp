/*
 * Starts the runtime on Win32. It finds the name of the running executable and passes it to
 * RuntimeMain, together with a factory that makes a Win32Backend for that name.
 */
#include "PlatformEntry.h"

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RuntimeMain.h"
#include "WideText.h"
#include "Win32Backend.h"

namespace birlo::runtime {
namespace {

// The file the process runs, without its extension: "Birlo" for Birlo.exe.
std::string ExecutableName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // GetModuleFileNameW returns the buffer size when the path is cut off, so the buffer doubles,
    // starting from MAX_PATH, until the length fits.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  // stem drops the directory and the last extension.
  return win32::NarrowToUtf8(std::filesystem::path(path).stem().wstring());
}

std::unique_ptr<Backend> MakeWin32Backend(const std::string& programName) {
  return std::make_unique<win32::Win32Backend>(programName);
}

}  // namespace

void RunOnPlatform(const StoredProgram& program) {
  RuntimeMain(program, ExecutableName(), &MakeWin32Backend);
}

}  // namespace birlo::runtime
