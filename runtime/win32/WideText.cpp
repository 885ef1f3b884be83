#include "WideText.h"

#include <windows.h>

namespace birlo::runtime::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring WidenLatin1(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (const char c : text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return wide;
}

std::wstring WidenUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  if (units <= 0) return WidenLatin1(text);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), units);
  return wide;
}

std::wstring FromUtf16(std::u16string_view text) {
  return {text.begin(), text.end()};
}

}  // namespace birlo::runtime::win32
