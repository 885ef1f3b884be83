#pragma once
// The texts the runtime holds, as the UTF-16 strings that the wide Win32 API takes.

#include <string>
#include <string_view>

namespace birlo::runtime::win32 {

// Messages made by the runtime, such as a run-time error's, are UTF-8; one that is not (a stored
// name in it is Latin-1) is read as Latin-1 whole.
std::wstring WidenUtf8(std::string_view text);

std::string NarrowToUtf8(std::wstring_view text);

// wchar_t is a UTF-16 unit on Windows, so this only changes the type.
std::wstring FromUtf16(std::u16string_view text);

}  // namespace birlo::runtime::win32
