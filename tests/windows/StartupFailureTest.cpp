// Birlo.exe, a program with no console, when its stored window definition is damaged: the user
// sees why in a message box titled with the program's name, standard error says the same, and
// the program ends with exit code 2 once the box is dismissed.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ProgramCopy.h"
#include "StartupFailure.h"

namespace birlo::windows_tests {
namespace {

// The one line written, without its line end.
std::wstring OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return {text.begin(), text.end()};
}

TEST(DamagedBirloExe, ShowsWhyItCannotStartAndEndsWithExitCodeTwo) {
  // The first byte of the block is the stored definition's signature.
  const std::wstring damaged = DamagedCopy(0, L"Birlo-damaged.exe");
  const StartupFailure failure = RunUntilStartupFailure(damaged);
  DeleteFileW(damaged.c_str());

  ASSERT_TRUE(failure.boxShown) << "standard error: " << failure.standardError;
  EXPECT_EQ(failure.title, L"Birlo");
  EXPECT_EQ(failure.text,
            L"Birlo cannot start: signature at offset 0: is 0x00 0xcc, not 0xff 0xcc");
  EXPECT_EQ(OneLine(failure.standardError), failure.text);
  EXPECT_EQ(failure.exitCode, std::optional<DWORD>(2));
}

}  // namespace
}  // namespace birlo::windows_tests
