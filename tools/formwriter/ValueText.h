#pragma once
// The value forms of the text sources: numbers, quoted texts, identifiers, file names and
// symbols. Each parser fails at the given place, saying what it expected.

#include <cstdint>
#include <string>
#include <string_view>

#include "InputError.h"
#include "definition/DefinitionFormat.h"

namespace birlo::formwriter {

// A decimal or 0x-prefixed hexadecimal number that fits in `bits` bits, unsigned.
std::uint32_t ParseNumber(std::string_view text, unsigned bits, const Location& where);

// "text": printable ASCII, no double quote inside, at most 65,535 characters.
std::string ParseQuoted(std::string_view text, const Location& where);

// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, in the stored layout.
definition::Identifier ParseIdentifier(std::string_view text, const Location& where);

// A name that the assembler and the C++ side both take as a symbol.
std::string ParseSymbol(std::string_view text, const Location& where);

// A file's own name, without any folder.
std::string ParseFileName(std::string_view text, const Location& where);

}  // namespace birlo::formwriter
