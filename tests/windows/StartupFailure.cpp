#include "StartupFailure.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "ProcessWindow.h"
#include "UserInput.h"
#include "WaitFor.h"

namespace birlo::windows_tests {
namespace {

// The message box's text is the static control with this id, in the system's dialog class.
constexpr int kMessageBoxText = 0xFFFF;
constexpr wchar_t kDialogClass[] = L"#32770";

std::wstring TextOf(HWND window) {
  std::array<wchar_t, 1024> text{};
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return {text.data(), static_cast<std::size_t>(length)};
}

std::string ReadAll(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

StartupFailure RunUntilStartupFailure(const std::wstring& program) {
  const std::wstring errorPath = program + L".stderr";
  SECURITY_ATTRIBUTES inheritable{.nLength = sizeof(SECURITY_ATTRIBUTES), .bInheritHandle = TRUE};
  const HANDLE errorFile = CreateFileW(errorPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                       &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (errorFile == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot make the error file");
  STARTUPINFOW startup{.cb = sizeof(STARTUPINFOW),
                       .dwFlags = STARTF_USESTDHANDLES,
                       .hStdInput = nullptr,
                       .hStdOutput = errorFile,
                       .hStdError = errorFile};
  std::wstring commandLine = L"\"" + program + L"\"";
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  CloseHandle(errorFile);
  if (!started) throw std::runtime_error("cannot start the program");

  StartupFailure failure;
  HWND box = nullptr;
  failure.boxShown =
      WaitFor([&] {
        box = VisibleWindowOfProcess(process.dwProcessId, kDialogClass);
        return box != nullptr || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
      }) &&
      box != nullptr;
  if (failure.boxShown) {
    failure.title = TextOf(box);
    failure.text = TextOf(GetDlgItem(box, kMessageBoxText));
    SetForegroundWindow(box);
    WaitFor([&] { return GetForegroundWindow() == box; });
    PressKey(VK_RETURN);
  }
  if (WaitForSingleObject(process.hProcess, kPatience) == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    failure.exitCode = code;
  } else {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, kPatience);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  failure.standardError = ReadAll(errorPath);
  DeleteFileW(errorPath.c_str());
  return failure;
}

}  // namespace birlo::windows_tests
