/*
 * Converts between the runtime's UTF-8 and UTF-16 texts and the wide strings that the Win32 API
 * takes.
 */
#include "WideText.h"

#include <windows.h>

#include "Latin1Text.h"

namespace birlo::runtime::win32 {

// FromUtf16 copies unit by unit, which preserves the text only because the two types are the same
// width.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring WidenUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  // A count of zero or less means the conversion failed, so the text is widened as Latin-1
  // instead.
  if (units <= 0) return FromUtf16(WidenLatin1(text));
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), units);
  return wide;
}

std::string NarrowToUtf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  // A failed count gives an empty string, and the second call then writes nothing into it.
  std::string narrow(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), bytes, nullptr, nullptr);
  return narrow;
}

std::wstring FromUtf16(std::u16string_view text) {
  return {text.begin(), text.end()};
}

}  // namespace birlo::runtime::win32
