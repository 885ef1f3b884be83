/*
 * Runs a program with both standard output and standard error sent to a file. It polls for a
 * visible dialog-class window of that process, or for the process to end. It reads the box's title
 * and text, brings the box to the front and presses Enter. It then waits for the exit code, or
 * ends the process after the bound, and finally reads and deletes the file.
 */
#include "StartupFailure.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "UserInput.h"
#include "WaitFor.h"

namespace birlo::windows_tests {
namespace {

// The message box's text is the static control with this id, in the system's dialog class.
constexpr int kMessageBoxText = 0xFFFF;
constexpr wchar_t kDialogClass[] = L"#32770";

struct Search {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindMessageBoxOfProcess(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // 16 characters hold "#32770"; a longer class name is cut short and so never compares equal.
  std::array<wchar_t, 16> windowClass{};
  GetClassNameW(window, windowClass.data(), static_cast<int>(windowClass.size()));
  if (owner != search.processId || !IsWindowVisible(window) ||
      std::wstring_view(windowClass.data()) != kDialogClass) {
    return TRUE;
  }
  search.found = window;
  return FALSE;
}

std::wstring TextOf(HWND window) {
  std::array<wchar_t, 1024> text{};
  // The length excludes the terminating zero, and is 0 when the call fails, which gives an empty
  // text.
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return {text.data(), static_cast<std::size_t>(length)};
}

std::string ReadAll(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

StartupFailure RunUntilStartupFailure(const std::wstring& program) {
  const std::wstring errorPath = program + L".stderr";
  // Inheritable, so that the child can write to the same file.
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
  // The TRUE passes inheritable handles on to the child.
  const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  // The child has its own handle now; closing this one leaves the child as the only writer.
  CloseHandle(errorFile);
  if (!started) throw std::runtime_error("cannot start the program");

  StartupFailure failure;
  Search search{process.dwProcessId, nullptr};
  failure.boxShown =
      WaitFor([&] {
        EnumWindows(&FindMessageBoxOfProcess, reinterpret_cast<LPARAM>(&search));
        // The wait also ends when the process exits without showing any box.
        return search.found != nullptr || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
      }) &&
      search.found != nullptr;
  if (failure.boxShown) {
    failure.title = TextOf(search.found);
    failure.text = TextOf(GetDlgItem(search.found, kMessageBoxText));
    // Keys go to the foreground window, so the box must be in front before Enter is pressed.
    SetForegroundWindow(search.found);
    WaitFor([&] { return GetForegroundWindow() == search.found; });
    PressKey(VK_RETURN);
  }
  if (WaitForSingleObject(process.hProcess, kPatience) == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    failure.exitCode = code;
  } else {
    // exitCode stays empty for a process that had to be ended.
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
