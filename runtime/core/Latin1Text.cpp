/*
 * Turns stored Latin-1 bytes into UTF-16 for display and into UTF-8 for messages; the UTF-8 path
 * widens each byte first, then encodes each code point.
 */
#include "Latin1Text.h"

namespace birlo::runtime {

std::u16string WidenLatin1(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  for (const char c : text) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return wide;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char16_t c : WidenLatin1(text)) {
    if (c < 0x80) {
      utf8.push_back(static_cast<char>(c));
    } else {
      // Code points 0x80 to 0xFF take two bytes: 0xE9 gives 0xC3 then 0xA9.
      utf8.push_back(static_cast<char>(0xc0 | (c >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return utf8;
}

}  // namespace birlo::runtime
