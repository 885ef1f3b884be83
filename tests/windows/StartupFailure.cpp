#include "StartupFailure.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "FileBytes.h"
#include "HostPath.h"
#include "UserInput.h"
#include "WaitFor.h"

namespace birlo::windows_tests {
namespace {

// The message box's text is the static control with this id, in the system's dialog class.
constexpr int kMessageBoxText = 0xFFFF;
constexpr wchar_t kDialogClass[] = L"#32770";

std::wstring TempFolder() {
  std::array<wchar_t, MAX_PATH + 1> folder{};
  const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
  if (length == 0 || length > MAX_PATH) throw std::runtime_error("no temporary folder");
  return {folder.data(), length};
}

struct Search {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindMessageBoxOfProcess(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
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
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return {text.data(), static_cast<std::size_t>(length)};
}

std::string ReadAll(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::wstring WriteCopy(std::span<const std::byte> bytes) {
  const std::wstring path = TempFolder() + L"Birlo-damaged.exe";
  std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write the damaged copy");
  return path;
}

}  // namespace

std::wstring DamagedCopy(std::size_t offsetInBlock) {
  const FileBytes program = FileBytes::Read(HostPath(BIRLO_EXE_PATH));
  const FileBytes block = FileBytes::Read(HostPath(BIRLO_BLOCK_PATH));
  // The block, found by its first 64 bytes, which occur nowhere else in the program.
  const std::span<const std::byte> head = block.Bytes(0, 64, "the block's first bytes");
  const std::span<const std::byte> all = program.Bytes(0, program.Size(), "the program");
  std::vector<std::size_t> places;
  for (std::size_t at = 0; at + head.size() <= all.size(); ++at) {
    if (std::equal(head.begin(), head.end(), all.begin() + static_cast<std::ptrdiff_t>(at))) {
      places.push_back(at);
    }
  }
  if (places.size() != 1) throw std::runtime_error("the block is not found once in Birlo.exe");
  block.Need(offsetInBlock, 1, "the damaged byte");

  std::vector<std::byte> bytes(all.begin(), all.end());
  bytes[places.front() + offsetInBlock] ^= std::byte{0xFF};
  return WriteCopy(bytes);
}

std::wstring PatchedCopy(std::size_t offsetInFile, std::span<const std::byte> replacement) {
  const FileBytes program = FileBytes::Read(HostPath(BIRLO_EXE_PATH));
  const std::span<const std::byte> patched =
      program.Bytes(offsetInFile, replacement.size(), "the patched bytes");
  const std::span<const std::byte> all = program.Bytes(0, program.Size(), "the program");
  std::vector<std::byte> bytes(all.begin(), all.end());
  std::copy(replacement.begin(), replacement.end(),
            bytes.begin() + (patched.data() - all.data()));
  return WriteCopy(bytes);
}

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
  Search search{process.dwProcessId, nullptr};
  failure.boxShown =
      WaitFor([&] {
        EnumWindows(&FindMessageBoxOfProcess, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
      }) &&
      search.found != nullptr;
  if (failure.boxShown) {
    failure.title = TextOf(search.found);
    failure.text = TextOf(GetDlgItem(search.found, kMessageBoxText));
    SetForegroundWindow(search.found);
    WaitFor([&] { return GetForegroundWindow() == search.found; });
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
