/*
 * Parses the value forms used by the text sources; each parser returns the value or fails at the
 * given Location, with a message naming what it expected. Numbers are read in decimal or
 * hexadecimal into 64 bits and then bounded by a bit count. Quoted texts are limited to printable
 * ASCII and a 16-bit length, and identifiers are rearranged into their stored byte order. Symbols
 * and file names are only validated and are returned as written.
 */
#include "ValueText.h"

#include <cctype>
#include <charconv>

namespace birlo::formwriter {
namespace {

// The largest length that a 16-bit length prefix can hold.
constexpr std::size_t kMaxTextLength = 0xffff;

// A symbol may not begin with a digit.
bool IsSymbolCharacter(char c, bool first) {
  return c == '_' || std::isalpha(static_cast<unsigned char>(c)) != 0 ||
         (!first && std::isdigit(static_cast<unsigned char>(c)) != 0);
}

}  // namespace

std::uint32_t ParseNumber(std::string_view text, unsigned bits, const Location& where) {
  std::string_view digits = text;
  int base = 10;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    digits.remove_prefix(2);
    base = 16;
  }
  std::uint64_t value = 0;
  // from_chars takes no sign and no leading space, so "-1" and "+1" fail as not whole numbers.
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // "0x" alone leaves no digits and fails here; an overlong run of digits still consumes all of
  // the text, and it is reported below as too large.
  if (digits.empty() || end != digits.data() + digits.size() ||
      (error != std::errc() && error != std::errc::result_out_of_range)) {
    where.Fail("'" + std::string(text) + "' is not a whole number");
  }
  // Example with 16 bits: 65535 passes, while 65536 leaves 1 after the right shift by 16 and
  // fails.
  if (error == std::errc::result_out_of_range || value >> bits != 0) {
    where.Fail("'" + std::string(text) + "' does not fit in " + std::to_string(bits) + " bits");
  }
  return static_cast<std::uint32_t>(value);
}

std::string ParseQuoted(std::string_view text, const Location& where) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
    where.Fail("expected a text in double quotes, found " + std::string(text));
  }
  const std::string_view inside = text.substr(1, text.size() - 2);
  for (const char c : inside) {
    // Only the characters from space to tilde pass, which also rules out tabs and every byte above
    // 127.
    if (c == '"' || c < ' ' || c > '~') {
      where.Fail("a text holds printable ASCII characters and no double quote");
    }
  }
  if (inside.size() > kMaxTextLength) {
    where.Fail("a text holds at most " + std::to_string(kMaxTextLength) + " characters");
  }
  return std::string(inside);
}

definition::Identifier ParseIdentifier(std::string_view text, const Location& where) {
  // The groups' digit counts; the first three are stored little-endian, the last two byte by byte.
  constexpr std::size_t kGroupDigits[] = {8, 4, 4, 4, 12};
  constexpr std::size_t kLittleEndianGroups = 3;
  const auto fail = [&] {
    where.Fail("'" + std::string(text) +
               "' is not an identifier like {33E4AA83-EC9D-43A0-B6B9-9396B492E814}");
  };
  // 38 characters are 32 hex digits, four hyphens and the two braces; the fixed size keeps every
  // read below inside the text.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') fail();
  definition::Identifier identifier{};
  std::size_t position = 1;
  std::size_t stored = 0;
  for (std::size_t group = 0; group < std::size(kGroupDigits); ++group) {
    // Every group after the first must be preceded by a hyphen.
    if (group > 0 && text[position++] != '-') fail();
    const std::size_t byteCount = kGroupDigits[group] / 2;
    for (std::size_t i = 0; i < byteCount; ++i) {
      std::uint8_t byte = 0;
      const char* first = text.data() + position + 2 * i;
      const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
      if (error != std::errc() || end != first + 2) fail();
      // In the first three groups the byte order is reversed, so the digits 00112233 are stored as
      // 33 22 11 00; the later groups keep their written order.
      const std::size_t index = group < kLittleEndianGroups ? byteCount - 1 - i : i;
      identifier[stored + index] = byte;
    }
    position += kGroupDigits[group];
    stored += byteCount;
  }
  return identifier;
}

std::string ParseSymbol(std::string_view text, const Location& where) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsSymbolCharacter(text[i], i == 0)) {
      where.Fail("'" + std::string(text) + "' is not a symbol name (letters, digits and '_')");
    }
  }
  // The empty case is tested only after the loop, which an empty text passes without failing.
  if (text.empty()) where.Fail("a symbol name cannot be empty");
  return std::string(text);
}

std::string ParseFileName(std::string_view text, const Location& where) {
  // Only a single path component is accepted: separators of either kind, double quotes and the two
  // folder names "." and ".." fail.
  if (text.empty() || text == "." || text == ".." ||
      text.find_first_of("/\\\"") != std::string_view::npos) {
    where.Fail("'" + std::string(text) + "' is not a plain file name");
  }
  return std::string(text);
}

}  // namespace birlo::formwriter
