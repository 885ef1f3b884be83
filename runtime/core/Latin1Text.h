#pragma once
// Stored texts (captions, the program's name) are single-byte Latin-1: each byte is the code
// point of its character. These are the runtime's one reading of them.

#include <string>
#include <string_view>

namespace birlo::runtime {

std::u16string WidenLatin1(std::string_view text);

// For messages, which the runtime writes in UTF-8.
std::string Latin1ToUtf8(std::string_view text);

}  // namespace birlo::runtime
