// Birlo.exe copied with its window code field spoiled, as a damaged copy on disk would be: it
// refuses with a message naming the field and ends with exit status 2; it never jumps to an
// address made of stored bytes. A message box that shows the refusal is read and dismissed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "HostPath.h"
#include "PeImage.h"
#include "WaitFor.h"

namespace birlo::windows_tests {
namespace {

using ::testing::HasSubstr;

constexpr std::uint32_t kWindowCodeOffset = 48;

struct Search {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindVisibleWindowOfProcess(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search.processId || !IsWindowVisible(window)) return TRUE;
  search.found = window;
  return FALSE;
}

std::wstring TempPath(const std::wstring& name) {
  std::array<wchar_t, MAX_PATH> folder{};
  GetTempPathW(MAX_PATH, folder.data());
  return folder.data() + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
}

std::string ReadText(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string text;
  std::array<char, 4096> chunk{};
  DWORD read = 0;
  while (ReadFile(file, chunk.data(), chunk.size(), &read, nullptr) && read > 0) {
    text.append(chunk.data(), read);
  }
  CloseHandle(file);
  return text;
}

struct Ending {
  std::optional<DWORD> exitCode;  // none if it had to be ended
  std::string errors;
};

// Starts the program with its standard error in a file and waits for it to end, closing any
// window it shows; ends it if it runs on past the bound.
Ending RunToItsEnd(const std::wstring& program) {
  const std::wstring errorPath = TempPath(L"errors.txt");
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE errors = CreateFileW(errorPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOW startup{.cb = sizeof(STARTUPINFOW)};
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = errors;
  startup.hStdError = errors;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + program + L"\"";
  Ending ending;
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    ADD_FAILURE() << "cannot start the damaged copy";
    CloseHandle(errors);
    return ending;
  }
  CloseHandle(errors);
  const bool ended = WaitFor([&] {
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) return true;
    Search search{process.dwProcessId, nullptr};
    EnumWindows(&FindVisibleWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) PostMessageW(search.found, WM_CLOSE, 0, 0);
    return false;
  });
  if (ended) {
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    ending.exitCode = code;
  } else {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, kPatience);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  ending.errors = ReadText(errorPath);
  DeleteFileW(errorPath.c_str());
  return ending;
}

// Where the window code field leads, as a distance from the block's first byte.
class DamagedBirloExe : public testing::TestWithParam<std::int64_t> {};

TEST_P(DamagedBirloExe, RefusesAWindowCodeThatItDoesNotDeclare) {
  const FileBytes file = FileBytes::Read(HostPath(BIRLO_EXE_PATH));
  const PeImage image(file);
  const std::optional<std::uint32_t> block = image.SymbolAddress("_birlo_definition_block");
  const std::optional<std::uint32_t> description = image.SymbolAddress("_Project1");
  ASSERT_TRUE(block && description);
  const std::size_t field =
      image.FileOffset(*description + kWindowCodeOffset, 4, "the window code field");
  const auto address = static_cast<std::uint32_t>(image.ImageBase() + *block + GetParam());

  const std::span<const std::byte> original = file.Bytes(0, file.Size(), "Birlo.exe");
  std::vector<std::byte> damaged(original.begin(), original.end());
  for (std::size_t i = 0; i < 4; ++i) damaged[field + i] = std::byte(address >> (8 * i));
  const std::wstring copy = TempPath(L"DamagedBirlo.exe");
  {
    std::ofstream out(copy.c_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(damaged.data()),
              static_cast<std::streamsize>(damaged.size()));
  }

  const Ending ending = RunToItsEnd(copy);
  DeleteFileW(copy.c_str());
  ASSERT_TRUE(ending.exitCode.has_value()) << "it ran on; " << ending.errors;
  EXPECT_EQ(*ending.exitCode, 2u) << ending.errors;
  EXPECT_THAT(ending.errors,
              HasSubstr("Birlo cannot start: window code address of the project description at "
                        "offset 48"));
}

INSTANTIATE_TEST_SUITE_P(IntoTheBlockAndFarAway, DamagedBirloExe,
                         testing::Values(8, 0x10000000, -0x40000));

}  // namespace
}  // namespace birlo::windows_tests
